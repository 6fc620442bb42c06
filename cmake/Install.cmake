# Installation layout and the Debian package.
#
#   cmake --install BUILD --prefix /usr/local     # binaries, manual pages, copyright
#   cd BUILD && cpack                             # luntar_1.11-1_<arch>.deb
#
# Included at the end of the top-level CMakeLists.txt, after every subsystem,
# so the executables are known when their install rules are written.

include(GNUInstallDirs)

install(TARGETS luntar luntar-dates RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed as Debian installs them (gzip is an essential
# package there).
find_program(LUNTAR_GZIP gzip REQUIRED)
set(compressed_pages)
foreach(page IN LISTS LUNTAR_MAN_PAGES)
  set(source ${PROJECT_BINARY_DIR}/man/${page})
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  # -n leaves the name and time stamp out, so the package is reproducible.
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${LUNTAR_GZIP} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    COMMENT "Compressing manual page ${page}"
    VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()
add_custom_target(luntar_man_pages ALL DEPENDS ${compressed_pages})
install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian keeps the licence as share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/luntar
  RENAME copyright)

# --- Debian package ----------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME luntar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Luntar 1 developers")
set(CPACK_PACKAGE_CONTACT "Luntar 1 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Holy Days of the fixed Hebrew calendar, 3761 BC to AD 9999")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Luntar 1 developers")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary first and indents these lines; an empty line
# becomes the paragraph break of a Debian description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Luntar 1 gives the weekday and the Roman date (Julian up to AD 1582,
Gregorian from 1583) of the eight annual Holy Days of the fixed Hebrew
calendar: Passover, the first and last Days of Unleavened Bread, Pentecost,
Trumpets, Atonement, Tabernacles and the Last Great Day.

luntar is a full-screen terminal program with pull-down menus, a printed
listing for a range of years and information screens; luntar-dates prints
the same dates, plain or as CSV, for use in scripts.")
# Depends is worked out from the binaries by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
