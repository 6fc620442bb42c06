# Tests of the program shell (start-up, menu, command loop) and its command
# line, on the headless terminal and in-process.
add_executable(program_tests
  program_fixture.cpp
  program_test.cpp
  main_menu_test.cpp
  command_line_test.cpp
)
target_link_libraries(program_tests PRIVATE luntar_shell luntar_test_support GTest::gtest_main)
gtest_discover_tests(program_tests NO_PRETTY_VALUES)
