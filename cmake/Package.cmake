# cpack -G DEB in the build folder (or tools/package): Debian packages of what
# cmake --install installs, in /usr, one per install component, with the runtime dependencies
# of their programs found by dpkg-shlibdeps:
#   d52807              the program, the course's content, the man page and the README
#   d52807-libreoffice  the LibreOffice part of the program (where the backend is built), which
#                       alone depends on LibreOffice
set(D52807_PACKAGE_CONTACT "D52807 developers" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${D52807_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_COMPONENTS_ALL program)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME ${PROJECT_NAME})
# Lines of the long descriptions, each shown indented by one space below the summary, which
# both packages share.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION [[
The course of Excel 2003 played in a terminal (d52807 course), unattended
scenario scripts (d52807 play) and a demo of every step (d52807 demo), on a
stand-in machine and spreadsheet application.]])

if(TARGET d52807-libreoffice)
  list(APPEND CPACK_COMPONENTS_ALL libreoffice)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS ${PROJECT_NAME}-libreoffice)
  set(CPACK_DEBIAN_LIBREOFFICE_PACKAGE_NAME ${PROJECT_NAME}-libreoffice)
  # The office's program is started, not linked: dpkg-shlibdeps cannot see it.
  set(CPACK_DEBIAN_LIBREOFFICE_PACKAGE_DEPENDS
      "${PROJECT_NAME} (= ${PROJECT_VERSION}), libreoffice-calc")
  set(CPACK_DEBIAN_LIBREOFFICE_PACKAGE_SUGGESTS libreoffice-l10n-fr)
  set(CPACK_DEBIAN_LIBREOFFICE_DESCRIPTION [[
The LibreOffice part of the program d52807: the course, its scenario scripts
and its demo played in LibreOffice Calc (d52807 --app libreoffice), headless or
in LibreOffice's window, in place of the stand-in application.]])
endif()
include(CPack)
