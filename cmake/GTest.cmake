# GoogleTest: the installed package, or (BLASTCAVE_GTEST_SOURCE, e.g. Debian's /usr/src/googletest)
# built here, for a toolchain whose standard library the packaged one was not built with (libc++).
set(BLASTCAVE_GTEST_SOURCE "" CACHE PATH "GoogleTest source tree to build instead of the installed package")
if(BLASTCAVE_GTEST_SOURCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${BLASTCAVE_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  # Its own CMake names the targets GTest::gtest_main and GTest::gmock, as the package does.
else()
  find_package(GTest REQUIRED)
endif()
