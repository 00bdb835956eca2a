# CMake generated Testfile for 
# Source directory: /work/wt/progress
# Build directory: /work/wt/progress/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tools")
subdirs("tests")
