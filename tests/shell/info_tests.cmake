# Tests of the title and information screens
add_executable(info_screens_tests
  info_screens_test.cpp
  title_screen_test.cpp
)
target_link_libraries(info_screens_tests PRIVATE luntar_info luntar_test_support GTest::gtest_main)
gtest_discover_tests(info_screens_tests NO_PRETTY_VALUES)
