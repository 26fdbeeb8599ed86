# What ships: the launcher and the game library (libmain.so), and the assets with their
# index. The game finds its assets at run time, never by a path fixed at build time:
#   <exe dir>/assets                      the build tree (a link to the source tree's assets)
#   <exe dir>/../share/blastcave/assets   an installed copy (cmake --install build/release --prefix P)
#   the APK's assets                      on Android
include(GNUInstallDirs)

# The index lists every asset; the build refreshes it when files come or go (commit the change).
add_custom_target(asset_index ALL
  COMMAND ${CMAKE_COMMAND} -DASSETS=${CMAKE_SOURCE_DIR}/assets -P ${CMAKE_SOURCE_DIR}/cmake/AssetIndex.cmake
  COMMENT "Asset index" VERBATIM)
if(NOT EXISTS "${CMAKE_BINARY_DIR}/assets")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
endif()

set(BLASTCAVE_INSTALL_ASSETS "${CMAKE_INSTALL_DATADIR}/blastcave/assets")
# A game library installed beside the launcher is found from the launcher, wherever the copy goes.
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
set_target_properties(blastcave PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_RPATH}")
install(TARGETS blastcave RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(lib IN ITEMS blastcave_main blastcave_native blastcave_shared)
  if(TARGET ${lib})
    install(TARGETS ${lib} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${BLASTCAVE_INSTALL_ASSETS}
        PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE PATTERN ".*" EXCLUDE)

# The installed-copy test installs this build tree and plays the copy.
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE BLASTCAVE_CMAKE="${CMAKE_COMMAND}"
                             BLASTCAVE_BUILD_DIR="${CMAKE_BINARY_DIR}")
endif()

# What of the Android package can be checked without the SDK and the NDK (skipped without the tools).
if(BLASTCAVE_TESTS)
  add_test(NAME android_package COMMAND ${CMAKE_SOURCE_DIR}/scripts/android-check)
  set_tests_properties(android_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
