# Tests of the program shell (start-up, menu, command loop), its command
# line and the printer port, on the headless terminal and in-process.
add_executable(program_tests
  program_fixture.cpp
  program_test.cpp
  program_mouse_test.cpp
  main_menu_test.cpp
  printer_port_test.cpp
  command_line_test.cpp
)
target_link_libraries(program_tests PRIVATE luntar_shell luntar_test_support GTest::gtest_main)
gtest_discover_tests(program_tests NO_PRETTY_VALUES)
