# One static library per engine subsystem folder, one for the game, test and bench executables
# by folder. Sources are globbed so that adding a file never means editing this list.

function(bc_glob out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.c")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# Engine libraries and what each builds on (the bc_ entries document the layering; only external
# packages are linked per library). Whole-archive linking keeps the self-registering component
# types that no other file references.
set(BC_PLATFORM_LIBS core storage input physics tiles render anim audio ui ads app)
set(BC_DEPS_core nlohmann_json::nlohmann_json)
set(BC_DEPS_storage bc_core SDL2::SDL2)
set(BC_DEPS_input bc_core)
set(BC_DEPS_physics bc_core box2d::box2d)
set(BC_DEPS_tiles bc_physics)
set(BC_DEPS_render bc_core bc_tiles SDL2::SDL2 PkgConfig::GLESV2 OpenGL::EGL)
set(BC_DEPS_anim bc_core bc_render)
set(BC_DEPS_audio bc_core bc_storage SDL2::SDL2)
set(BC_DEPS_ui bc_core bc_render bc_input bc_anim)
set(BC_DEPS_ads bc_core bc_ui)
set(BC_DEPS_app bc_core bc_storage bc_input bc_physics bc_tiles bc_render bc_anim bc_audio bc_ui bc_ads SDL2::SDL2)

# Every library sees every external dependency; the engine libraries are linked into executables all
# together (whole archive), so their order among each other never matters.
add_library(bc_externals INTERFACE)
target_include_directories(bc_externals INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(bc_externals INTERFACE nlohmann_json::nlohmann_json SDL2::SDL2 box2d::box2d
                      PkgConfig::GLESV2 OpenGL::EGL)
# The game, tests and benches see all of src/.
add_library(bc_all_headers INTERFACE)
target_include_directories(bc_all_headers INTERFACE ${CMAKE_SOURCE_DIR}/src)

# The layering is enforced by what each engine library can see: its own folder and those of the
# libraries it builds on (transitively), linked into an include folder of its own. An include against
# the layering does not compile (tests/layering/ proves it).
function(bc_layer_closure sub out)
  set(_todo ${sub})
  set(_seen "")
  while(_todo)
    list(POP_FRONT _todo _s)
    if(_s IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_s})
    foreach(_d IN LISTS BC_DEPS_${_s})
      if(_d MATCHES "^bc_(.+)$")
        list(APPEND _todo ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(bc_layer_include_dir sub out)
  set(_dir "${CMAKE_BINARY_DIR}/layers/${sub}")
  file(REMOVE_RECURSE "${_dir}")
  file(MAKE_DIRECTORY "${_dir}/platform")
  bc_layer_closure(${sub} _visible)
  foreach(_v IN LISTS _visible)
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/platform/${_v}" "${_dir}/platform/${_v}" SYMBOLIC)
  endforeach()
  set(${out} "${_dir}" PARENT_SCOPE)
endfunction()

# An archive of ours only points at its objects (a thin archive): a full archive is a second copy
# of every object, hundreds of MB in a debug build. Cross toolchains keep their own archiver's way.
if(NOT CMAKE_CROSSCOMPILING)
  foreach(lang CXX C)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  endforeach()
endif()

# The faster time of impact hands the hard cases to Box2D's own, which only a shared Box2D keeps.
get_target_property(_box2d_type box2d::box2d TYPE)
set(BC_ALL_LINK "")
foreach(sub IN LISTS BC_PLATFORM_LIBS)
  bc_glob(_src src/platform/${sub})
  if(NOT _src)
    set(_src "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  if(NOT _box2d_type STREQUAL "SHARED_LIBRARY")
    list(FILTER _src EXCLUDE REGEX "/Box2dTimeOfImpact\\.cpp$")
  endif()
  list(APPEND BC_PLATFORM_SRC ${_src})
  add_library(bc_${sub} STATIC ${_src})
  set(_ext ${BC_DEPS_${sub}})
  list(FILTER _ext EXCLUDE REGEX "^bc_")
  target_link_libraries(bc_${sub} PUBLIC bc_externals ${_ext})
  bc_layer_include_dir(${sub} _layer)
  target_include_directories(bc_${sub} PRIVATE "${_layer}")
  list(APPEND BC_ALL_LINK "$<LINK_LIBRARY:WHOLE_ARCHIVE,bc_${sub}>")
endforeach()

# The game's components: every folder of src/ but platform/.
file(GLOB_RECURSE BC_GAME_SRC CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp")
list(FILTER BC_GAME_SRC EXCLUDE REGEX "/src/platform/")
if(NOT BC_GAME_SRC)
  set(BC_GAME_SRC "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
endif()
add_library(blastcave_game STATIC ${BC_GAME_SRC})
target_link_libraries(blastcave_game PUBLIC bc_externals bc_all_headers)
set(BC_GAME_LINK "$<LINK_LIBRARY:WHOLE_ARCHIVE,blastcave_game>" ${BC_ALL_LINK})

# Tests and benches of a debug build link the engine and the game as two shared libraries: forty
# programs that each held a whole debug copy of the game were most of the build's disk. Optimised
# builds link them statically, as the game itself is linked, so bench figures measure the game's code.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_shared_default ON)
else()
  set(_shared_default OFF)
endif()
option(BLASTCAVE_SHARED_TESTS "Tests and benches link the engine and the game as shared libraries" ${_shared_default})
if(BLASTCAVE_SHARED_TESTS)
  add_library(bc_engine_shared SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(bc_engine_shared PRIVATE ${BC_ALL_LINK} PUBLIC bc_externals)
  add_library(bc_game_shared SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(bc_game_shared PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,blastcave_game>"
                        PUBLIC bc_engine_shared bc_all_headers)
  set(BC_TEST_ENGINE_LINK bc_engine_shared)
  set(BC_TEST_GAME_LINK bc_game_shared)
else()
  set(BC_TEST_ENGINE_LINK ${BC_ALL_LINK})
  set(BC_TEST_GAME_LINK ${BC_GAME_LINK})
endif()

set(BC_PLATFORM_TARGETS "")
foreach(sub IN LISTS BC_PLATFORM_LIBS)
  list(APPEND BC_PLATFORM_TARGETS bc_${sub})
endforeach()
include(cmake/NativeLibrary.cmake)

# scripts/docs-pictures compares pictures and lays them out with this; it needs stb only.
add_executable(pngtool ${CMAKE_SOURCE_DIR}/apps/pngtool.cpp)
target_include_directories(pngtool SYSTEM PRIVATE ${STB_INCLUDE_DIR})

# The bots that play the game as people do (test support), and the balance harness that runs them.
if(BLASTCAVE_TESTS OR BLASTCAVE_BENCH)
  file(GLOB _bots CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/support/bots/*.cpp")
  add_library(bc_bots STATIC ${_bots})
  target_include_directories(bc_bots PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(bc_bots PUBLIC bc_externals bc_all_headers)
  add_executable(balance ${CMAKE_SOURCE_DIR}/tests/balance/main.cpp ${CMAKE_SOURCE_DIR}/tests/support/IsolatedDataFolder.cpp)
  target_link_libraries(balance PRIVATE bc_bots ${BC_TEST_GAME_LINK})
endif()

if(BLASTCAVE_TESTS)
  enable_testing()
  include(cmake/GTest.cmake)
  include(GoogleTest)
  # tests/platform/<sub>/ -> test_platform_<sub> linking the engine only;
  # tests/<folder>/ -> test_<folder> linking the game as well.
  # Starts the game the way SDL's Android glue does: dlopen the library, call its SDL_main.
  add_executable(native_host ${CMAKE_SOURCE_DIR}/tests/support/NativeHost.cpp)
  target_link_libraries(native_host PRIVATE ${CMAKE_DL_LIBS})
  include(cmake/OptimisedGame.cmake)
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*_test.cpp")
  set(_dirs "")
  foreach(t IN LISTS _tests)
    get_filename_component(d "${t}" DIRECTORY)
    list(APPEND _dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES _dirs)
  foreach(d IN LISTS _dirs)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${d}")
    string(REPLACE "/" "_" name "test_${rel}")
    file(GLOB _src CONFIGURE_DEPENDS "${d}/*.cpp")
    # Every test program runs in a data folder of its own, never in the player's.
    add_executable(${name} ${_src} ${CMAKE_SOURCE_DIR}/tests/support/IsolatedDataFolder.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # Tests of the game as a program run the real binary.
    target_compile_definitions(${name} PRIVATE BLASTCAVE_BIN="$<TARGET_FILE:${BC_PROCESS_GAME}>"
                               BLASTCAVE_LIB="$<TARGET_FILE:${BC_PROCESS_LIB}>"
                               BLASTCAVE_NATIVE_HOST="$<TARGET_FILE:native_host>")
    add_dependencies(${name} ${BC_PROCESS_GAME} native_host)
    if(rel MATCHES "^platform/([a-z]+)")
      target_link_libraries(${name} PRIVATE ${BC_TEST_ENGINE_LINK} bc_all_headers GTest::gtest_main GTest::gmock)
    else()
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/ResetEachTest.cpp)
      target_link_libraries(${name} PRIVATE bc_bots ${BC_TEST_GAME_LINK} GTest::gtest_main GTest::gmock)
    endif()
    # The long series (kills during writes, play in a real window): `ctest -LE long` skips them.
    set(_labels "")
    if(rel MATCHES "^(robustness|app/window)$")
      set(_labels long)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
                         LABELS "${_labels}")
  endforeach()
  # The layering holds at compile time: the render library's include folder reaches the tile grids
  # it builds on, and an include of the UI (built on the renderer) fails for want of the header
  # (in GCC's words or clang's).
  set(_probe ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${CMAKE_BINARY_DIR}/layers/render
      -I${STB_INCLUDE_DIR})
  add_test(NAME Layering.RenderSeesWhatItBuildsOn
           COMMAND ${_probe} ${CMAKE_SOURCE_DIR}/tests/platform/layering/render_includes_tiles.cpp
           COMMAND_EXPAND_LISTS)
  add_test(NAME Layering.RenderCannotIncludeTheUi
           COMMAND ${_probe} ${CMAKE_SOURCE_DIR}/tests/platform/layering/render_includes_ui.cpp
           COMMAND_EXPAND_LISTS)
  set_tests_properties(Layering.RenderCannotIncludeTheUi PROPERTIES
                       PASS_REGULAR_EXPRESSION "platform/ui/Canvas.hpp(: No such file|' file not found)")
  include(cmake/DocsTests.cmake)
endif()

if(BLASTCAVE_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB _benches CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/bench/*_bench.cpp")
  # A debug tree's benches only show that they run and what they print (the figures come from the
  # Release build scripts/bench makes): they run on the optimised game, as the process tests do,
  # where a bots' Cave_1 run takes minutes on the debug one.
  if(TARGET blastcave_main_optimised)
    set(_bench_game blastcave_main_optimised bc_externals)
  else()
    set(_bench_game ${BC_TEST_GAME_LINK})
  endif()
  foreach(b IN LISTS _benches)
    get_filename_component(n "${b}" NAME_WE)
    add_executable(${n} ${b} ${CMAKE_SOURCE_DIR}/tests/support/IsolatedDataFolder.cpp)
    target_include_directories(${n} PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${n} PRIVATE bc_bots ${_bench_game} bc_all_headers benchmark::benchmark)
  endforeach()
endif()
