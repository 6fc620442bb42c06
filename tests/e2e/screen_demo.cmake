# End-to-end tests: screen_demo, a driver of the screen services on the real
# ncurses terminal, run in tmux; and the unit tests of the terminal backend.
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

# The terminal backend's own parts: attribute, key and character mapping,
# the size notice, and the restore on signals (on pseudo-terminals).
add_executable(terminal_backend_tests
  terminal/attribute_reset_test.cpp
  terminal/attribute_style_test.cpp
  terminal/glyphs_test.cpp
  terminal/key_translation_test.cpp
  terminal/mouse_events_test.cpp
  terminal/screen_placement_test.cpp
  terminal/size_notice_test.cpp
  terminal/terminal_restore_test.cpp
)
target_link_libraries(terminal_backend_tests PRIVATE
  luntar_terminal_ncurses luntar_ncursesw util luntar_options GTest::gtest_main)
gtest_discover_tests(terminal_backend_tests NO_PRETTY_VALUES)
