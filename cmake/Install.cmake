# Installation layout and the Debian package.
#
#   cmake --install BUILD --prefix /usr/local     # binaries, manual pages, copyright
#   cpack --preset package                        # build/package/luntar_1.11_<arch>.deb
#
# Included at the end of the top-level CMakeLists.txt, after every subsystem,
# so the executables are known when their install rules are written.

include(GNUInstallDirs)

install(TARGETS luntar luntar-dates RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The print helper, which luntar finds at bin/../libexec/luntar/ (printer/helper_printer.h).
install(TARGETS luntar-print RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/luntar)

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

# The bash completion of both programs, where bash-completion loads it on
# demand by the command's name: under /usr (the package), /usr/local and
# ~/.local/share alike.
foreach(command IN ITEMS luntar luntar-dates)
  install(FILES ${PROJECT_SOURCE_DIR}/data/luntar.bash-completion
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
    RENAME ${command})
endforeach()

# The desktop entry: luntar in a terminal, from the desktop's menu of
# office programs, under Calendar.
install(FILES ${PROJECT_SOURCE_DIR}/data/luntar.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/luntar.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# Debian keeps the licence as share/doc/<package>/copyright.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/luntar
  RENAME copyright)

# GCC and its start files leave their version in a .comment section, which
# Debian's packages go without (dh_strip removes it); the same here.
string(CONFIGURE [[
  foreach(program IN ITEMS @CMAKE_INSTALL_BINDIR@/luntar @CMAKE_INSTALL_BINDIR@/luntar-dates
                           @CMAKE_INSTALL_LIBEXECDIR@/luntar/luntar-print)
    execute_process(
      COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment
              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${program}"
      COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
]] remove_comment_sections @ONLY)
install(CODE "${remove_comment_sections}")

# --- Debian package ----------------------------------------------------------
# Whoever builds a package to hand on names its Maintainer:
#   cmake --preset package -DLUNTAR_MAINTAINER="Name <address>"
# The default names the project, with no address, which lintian reports as
# its one error (malformed-contact).
set(LUNTAR_MAINTAINER "Luntar 1 developers" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME luntar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Luntar 1 developers")
set(CPACK_PACKAGE_CONTACT "${LUNTAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Holy Days of the fixed Hebrew calendar, 3761 BC to AD 9999")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# A native package: the project packages itself, so its version is the
# project version alone, without a Debian revision.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LUNTAR_MAINTAINER}")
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
# Depends is worked out from the binaries by dpkg-shlibdeps (package
# dpkg-dev), which CPack finds them with by means of file. CPack would
# leave Depends empty without dpkg-shlibdeps; the checks below stop it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the PDF listings are drawn in is no library dependency: fontconfig
# finds no font at all in a root without one. The oblique faces are only
# recommended: without them fontconfig slants the upright ones.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# A place's times need the tz database, which the programs read from
# /usr/share/zoneinfo; without it they work, and refuse a place.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra, tzdata")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackageTools.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageDepends.cmake)

# The changelog of this version, dated on its release day, in Debian's form.
# Its trailer needs an address in angle brackets: an empty one where the
# Maintainer gives none. lintian would then report that address a second
# time, in the changelog, besides its malformed-contact error for the
# Maintainer field; an override keeps it to that one error.
if(LUNTAR_MAINTAINER MATCHES "<.+>$")
  set(LUNTAR_CHANGELOG_AUTHOR "${LUNTAR_MAINTAINER}")
else()
  set(LUNTAR_CHANGELOG_AUTHOR "${LUNTAR_MAINTAINER} <>")
  set(overrides ${PROJECT_BINARY_DIR}/debian/lintian-overrides)
  file(WRITE ${overrides}
    "# The Maintainer has no address (LUNTAR_MAINTAINER), reported as malformed-contact.\n"
    "luntar: bogus-mail-host-in-debian-changelog\n")
  # A packaging file, for the .deb alone: cpack runs this script when it
  # installs into its staging folder, cmake --install never does.
  set(install_overrides ${PROJECT_BINARY_DIR}/debian/install-lintian-overrides.cmake)
  # file(INSTALL) puts cpack's staging folder (DESTDIR) before the path.
  file(WRITE ${install_overrides}
    "file(INSTALL \"${overrides}\"\n"
    "     DESTINATION \"${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides\"\n"
    "     RENAME luntar)\n")
  set(CPACK_INSTALL_SCRIPTS ${install_overrides})
endif()
find_program(LUNTAR_DATE date REQUIRED)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${LUNTAR_DATE} -u -R -d ${LUNTAR_RELEASE_DATE}
  OUTPUT_VARIABLE LUNTAR_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
set(changelog ${PROJECT_BINARY_DIR}/debian/changelog)
configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${LUNTAR_GZIP} -9 -n -c ${changelog} > ${changelog}.gz
  DEPENDS ${changelog}
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(luntar_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/luntar)

include(CPack)
