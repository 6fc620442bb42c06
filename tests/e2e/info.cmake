# End-to-end tests: the title and the information screens of the real
# program, run in tmux. They need the program's target, which the shell
# defines.
if(TARGET luntar)
  foreach(case IN ITEMS title_behind_menu keys_during_title one_page_screen two_page_screen)
    add_test(NAME info.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/info_test.sh ${case} $<TARGET_FILE:luntar>)
    set_tests_properties(info.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
  endforeach()
endif()
