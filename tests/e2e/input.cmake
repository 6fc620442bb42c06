# End-to-end tests of the real terminal's input side and of the terminal
# types the program runs on: the luntar binary in tmux.
if(TARGET luntar)
  foreach(case IN ITEMS strays_at_menu_utf8 strays_at_menu_c strays_in_field_utf8 strays_in_field_c
                        cursor_xterm cursor_tmux cursor_screen cursor_linux
                        padding_after_set_up padding_at_set_up
                        escape_delay_word escape_delay_negative escape_delay_huge escape_delay_empty
                        escape_delay_zero input_lost)
    add_test(NAME input.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/input_test.sh ${case} $<TARGET_FILE:luntar>)
    set_tests_properties(input.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
  endforeach()
endif()
