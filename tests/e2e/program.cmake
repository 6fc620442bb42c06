# End-to-end tests of the luntar program: the real binary in tmux, its
# printer file, its error exits and its command line.
if(TARGET luntar)
  foreach(case IN ITEMS menu_bar execute_ad execute_bc print_to_file print_refuses_year_beyond_bound
                        printer_missing_folder printer_link_to_missing_folder
                        printer_is_a_folder printer_full
                        arguments argument_with_control_bytes not_a_terminal unknown_term
                        fatal_signals stop_and_continue printer_file_size_limit
                        standard_error_closed)
    add_test(NAME program.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/program_test.sh ${case} $<TARGET_FILE:luntar>
                     ${PROJECT_SOURCE_DIR}/tests/reports/golden)
    set_tests_properties(program.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
  endforeach()
endif()
