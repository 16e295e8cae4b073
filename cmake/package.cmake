# The Debian package (make deb): both programs; dependencies from the linked libraries.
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
# Plugins the window loads at run time, which no linked library names: the SVG
# icons. The rest helps without being needed.
if(KIRROW_WINDOW)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-ipafont-gothic, jlha-utils, xdg-utils")
endif()
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS ${CPACK_DEBIAN_PACKAGE_RECOMMENDS} aria2)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
