# End-to-end tests of printing: the real luntar in tmux, printing to the
# queues of a private cupsd, to a PDF file and to the default printer.
if(TARGET luntar AND TARGET luntar-print)
  foreach(case IN ITEMS named_queue default_queue option_wins implicit_default no_default_queue
                        missing_queue refused_job queue_paper_a4 option_file pdf_file_a4 bad_paper)
    add_test(NAME printing.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/printing_test.sh ${case} $<TARGET_FILE:luntar>
                     ${PROJECT_SOURCE_DIR}/tests/reports/golden)
    # 77: a case of the default printer on a machine that has /dev/lp0.
    set_tests_properties(printing.${case} PROPERTIES TIMEOUT 120 LABELS e2e SKIP_RETURN_CODE 77)
  endforeach()
endif()
