# CMake generated Testfile for 
# Source directory: /work/wt/progress/tests
# Build directory: /work/wt/progress/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/progress/build/tests/gk_tests[1]_include.cmake")
