# The tests that start the game as a process (a player's runs, the golden routes, kills during
# writes) play an optimised copy of it, built in this tree from the same sources with the release
# build's flags: on a debug binary they took most of the test time. The unit tests stay debug.
# Not under the sanitizers, whose builds are there to check the game as a process too.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(_optimised_default ON)
else()
  set(_optimised_default OFF)
endif()
option(BLASTCAVE_OPTIMISED_PROCESS_TESTS "Process-level tests play an optimised build of the game" ${_optimised_default})

if(NOT BLASTCAVE_OPTIMISED_PROCESS_TESTS)
  set(BC_PROCESS_GAME blastcave)
  set(BC_PROCESS_LIB blastcave_main)
  return()
endif()

# The release flags after the build type's own; -g0 leaves out the debug information, which
# nobody reads in these runs (a failure is replayed on the debug binary).
separate_arguments(_release_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS_RELEASE}")
set(_dir "${CMAKE_BINARY_DIR}/optimised")
add_library(blastcave_main_optimised SHARED ${BC_PLATFORM_SRC} ${BC_GAME_SRC} ${CMAKE_SOURCE_DIR}/apps/main.cpp)
target_link_libraries(blastcave_main_optimised PRIVATE bc_externals bc_all_headers)
target_compile_options(blastcave_main_optimised PRIVATE ${_release_flags} -g0)
set_target_properties(blastcave_main_optimised PROPERTIES OUTPUT_NAME main LIBRARY_OUTPUT_DIRECTORY "${_dir}"
                      POSITION_INDEPENDENT_CODE ON)
target_link_options(blastcave_main_optimised PRIVATE -Wl,--no-undefined)

add_executable(blastcave_optimised ${CMAKE_SOURCE_DIR}/apps/launcher.cpp)
target_link_libraries(blastcave_optimised PRIVATE blastcave_main_optimised)
set_target_properties(blastcave_optimised PROPERTIES OUTPUT_NAME blastcave RUNTIME_OUTPUT_DIRECTORY "${_dir}")
# It finds its assets beside itself, as the debug launcher does.
if(NOT EXISTS "${_dir}/assets")
  file(MAKE_DIRECTORY "${_dir}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${_dir}/assets" SYMBOLIC)
endif()

set(BC_PROCESS_GAME blastcave_optimised)
set(BC_PROCESS_LIB blastcave_main_optimised)
