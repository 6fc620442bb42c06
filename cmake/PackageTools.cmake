# Read by cpack before it builds a package (CPACK_PROJECT_CONFIG_FILE): the
# tools that the package's Depends are worked out with must be there, or
# CPack fails on its own words (without file) or, worse, builds a package
# with no dependencies at all (without dpkg-shlibdeps).
if(CPACK_GENERATOR STREQUAL "DEB")
  foreach(tool IN ITEMS file dpkg-shlibdeps)
    find_program(tool_path ${tool})
    if(NOT tool_path)
      message(FATAL_ERROR
        "${tool} is missing: the Debian package's Depends cannot be worked out without it "
        "(scripts/setup.sh package-check installs file and dpkg-dev)")
    endif()
    unset(tool_path CACHE)
  endforeach()
endif()
