# Helpers for the CMakeLists.txt of the test folders; included by
# tests/CMakeLists.txt before any of them.

# luntar_add_e2e_tests(GROUP SCRIPT PROGRAM CASES case... [ARGUMENTS argument...])
#
# One test per case, named GROUP.CASE, that runs
#   bash SCRIPT CASE <file of the PROGRAM target> ARGUMENTS...
# with SCRIPT in the calling folder. The tests are labelled e2e and may take a
# minute: they wait for what a real terminal shows, on a machine that may be busy.
function(luntar_add_e2e_tests group script program)
  cmake_parse_arguments(PARSE_ARGV 3 e2e "" "" "CASES;ARGUMENTS")
  if(NOT e2e_CASES)
    message(FATAL_ERROR "luntar_add_e2e_tests(${group}): no CASES")
  endif()
  foreach(case IN LISTS e2e_CASES)
    add_test(NAME ${group}.${case}
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${case} $<TARGET_FILE:${program}>
                     ${e2e_ARGUMENTS})
    set_tests_properties(${group}.${case} PROPERTIES TIMEOUT 60 LABELS e2e)
  endforeach()
endfunction()
