# The game is one shared library exporting SDL_main, as SDL's Android glue loads it (libmain.so);
# on desktop a thin launcher executable calls it. Test and bench programs link the game statically,
# or as shared libraries in a debug build, so every library of ours is compiled position-independent.
set_property(TARGET blastcave_game ${BC_PLATFORM_TARGETS} PROPERTY POSITION_INDEPENDENT_CODE ON)
# Calls between the game's own functions stay direct inside the shared library.
target_compile_options(bc_externals INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-fno-semantic-interposition>)

add_library(blastcave_main SHARED ${CMAKE_SOURCE_DIR}/apps/main.cpp)
set_target_properties(blastcave_main PROPERTIES OUTPUT_NAME main)
target_link_libraries(blastcave_main PRIVATE ${BC_GAME_LINK} bc_all_headers)
# A missing symbol shows at build time, not when the phone loads the library. Not under the
# sanitizers: clang leaves their runtime to the executable, so a sanitized library has it undefined.
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  target_link_options(blastcave_main PRIVATE -Wl,--no-undefined)
endif()

add_executable(blastcave ${CMAKE_SOURCE_DIR}/apps/launcher.cpp)
target_link_libraries(blastcave PRIVATE blastcave_main)
