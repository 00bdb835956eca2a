# CMake generated Testfile for 
# Source directory: /work/wt/world/tests
# Build directory: /work/wt/world/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/world/build/tests/gk_tests[1]_include.cmake")
