# The README's promises as tests: its commands and examples (its benches among them), and a few of
# its pictures made again and compared with the committed ones (scripts/docs-pictures makes them all).
set(_pictures cave_1 menu_title_4x3 run_no_bombs store_goods_4x3)
if(BLASTCAVE_BENCH)
  add_test(NAME readme_examples COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/readme-check
           --bin $<TARGET_FILE_DIR:blastcave>)
  set_tests_properties(readme_examples PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  list(APPEND _pictures render_scene)  # drawn by the render bench
endif()
add_test(NAME docs_pictures COMMAND ${CMAKE_SOURCE_DIR}/scripts/docs-pictures --check --jobs 3
         --bin $<TARGET_FILE_DIR:blastcave> ${_pictures})
set_tests_properties(docs_pictures PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
