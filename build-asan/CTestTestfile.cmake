# CMake generated Testfile for 
# Source directory: /work/wt-present
# Build directory: /work/wt-present/build-asan
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt-present/build-asan/garrison_tests[1]_include.cmake")
