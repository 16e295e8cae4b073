# The Debian package (make deb): both programs; dependencies from the linked libraries
# and those loaded at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kirrow)
set(CPACK_PACKAGE_VENDOR "Kirrow developers")
set(KIRROW_DEB_MAINTAINER "Kirrow developers <kirrow@localhost>" CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KIRROW_DEB_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn saved web pages into download lists")
set(CPACK_PACKAGE_DESCRIPTION
    "Kirrow takes the links of a saved web page, keeps those whose extension passes\n\
the filters, makes them absolute against the page's address, sorts them, drops\n\
duplicates and writes a URL list or the job file of a download manager\n\
(GetRight, ReGet, Iria, or an aria2 input file). The window (kirrow) has a\n\
Japanese interface; kirrow-cli does the same conversions in batch.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Libraries the programs load at run time, which no linked library names:
# libcurl (opened on the first fetch; 7.68 for curl_multi_wakeup) and the SVG
# icons' plugin. The rest helps without being needed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.68.0)")
if(KIRROW_WINDOW)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6svg6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "aria2, qt6-translations-l10n, fonts-ipafont-gothic, jlha-utils, xdg-utils")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "aria2")
endif()
set(CPACK_STRIP_FILES ON)

# The package's own documents: the licence in Debian's machine-readable
# copyright format, the Debian changelog, compressed as Debian does, and the
# lintian tag that a package made outside Debian's archive keeps (with why).
option(KIRROW_DEBIAN_DOCS "Install the Debian package's copyright and changelog (make deb)" OFF)
if(KIRROW_DEBIAN_DOCS)
  set(debian_changelog ${CMAKE_BINARY_DIR}/debian/changelog)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${debian_changelog} @ONLY)
  add_custom_command(OUTPUT ${debian_changelog}.Debian.gz
                     COMMAND sh -c "gzip -9nc '${debian_changelog}' > '${debian_changelog}.Debian.gz'"
                     DEPENDS ${debian_changelog} VERBATIM)
  add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog}.Debian.gz)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${debian_changelog}.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kirrow COMPONENT cli)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides RENAME kirrow
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT cli)
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
