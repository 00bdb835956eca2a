# Shared by the main build and the fuzz build: the dependencies, and the stage tables
# compiled from the data files by the stagegen tool (which must be a target already).
find_package(PkgConfig REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
# libcurl's headers only: the HTTP client opens the library with its first request.
add_library(gk_curl_headers INTERFACE)
target_include_directories(gk_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
target_link_libraries(gk_curl_headers INTERFACE ${CMAKE_DL_LIBS})
set(GK_DEP_LIBS PkgConfig::JSONCPP ZLIB::ZLIB OpenSSL::Crypto gk_curl_headers PNG::PNG Freetype::Freetype Threads::Threads PkgConfig::ENET)

# Sets OUT_VAR to the generated source that holds every stage's records.
function(gk_stage_tables root OUT_VAR)
  file(GLOB data CONFIGURE_DEPENDS ${root}/Classes/stages/data/stage*.txt)
  set(index ${root}/Classes/stages/data/index.txt)
  set(tables ${CMAKE_BINARY_DIR}/generated/stages/stage_tables.cpp)
  add_custom_command(OUTPUT ${tables}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/stages
    COMMAND stagegen --out ${tables} --index ${index} ${data}
    DEPENDS stagegen ${index} ${data}
    COMMENT "Compiling the stage data"
    VERBATIM)
  set(${OUT_VAR} ${tables} PARENT_SCOPE)
endfunction()
