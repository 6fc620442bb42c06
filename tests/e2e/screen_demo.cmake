# End-to-end tests: screen_demo, a driver of the screen services on the real
# ncurses terminal, run in tmux.
add_executable(screen_demo screen_demo.cpp)
target_link_libraries(screen_demo PRIVATE luntar_screen luntar_terminal_ncurses luntar_options)

set(SCREEN_DEMO_CASES
  frame_and_shadow keys menu ctrl_c
  signal_term signal_hup signal_int signal_segv
  signal_usr1 signal_alrm signal_xcpu signal_rtmin
  non_utf8 eight_colours no_color resize not_a_terminal unknown_term)
foreach(case IN LISTS SCREEN_DEMO_CASES)
  add_test(NAME screen_demo.${case}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/screen_demo_test.sh ${case} $<TARGET_FILE:screen_demo>)
  set_tests_properties(screen_demo.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
endforeach()

