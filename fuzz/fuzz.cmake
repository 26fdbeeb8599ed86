# The save-file fuzz target: libFuzzer when the compiler is clang, else our seeded mutator.
add_executable(save_fuzz ${CMAKE_SOURCE_DIR}/fuzz/save_fuzz.cpp)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_link_options(save_fuzz PRIVATE -fsanitize=fuzzer)
else()
  target_sources(save_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/fuzz/SeededMutator.cpp)
endif()
target_link_libraries(save_fuzz PRIVATE ${BC_GAME_LINK})
