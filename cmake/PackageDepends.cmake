# Run by cpack after it has built the packages (CPACK_POST_BUILD_SCRIPTS): a
# Debian package without Depends would install but its programs could not
# start, so it is removed and cpack fails.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  execute_process(COMMAND dpkg-deb --field ${package} Depends
    OUTPUT_VARIABLE depends OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR depends STREQUAL "")
    file(REMOVE ${package})
    message(FATAL_ERROR "${package} has no Depends (were they worked out by dpkg-shlibdeps?); removed it")
  endif()
  message(STATUS "Depends: ${depends}")
endforeach()
