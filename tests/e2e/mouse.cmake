# End-to-end tests of the mouse, F1 and the centred screen: the real program
# in tmux, clicks sent as SGR mouse reports.
if(TARGET luntar)
  foreach(case IN ITEMS menu_and_dialogs print_question pages_centred wide_terminal f1
                        click_during_title no_mouse_option no_mouse_environment centred resize)
    add_test(NAME mouse.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/mouse_test.sh ${case} $<TARGET_FILE:luntar>)
    set_tests_properties(mouse.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
  endforeach()
endif()
