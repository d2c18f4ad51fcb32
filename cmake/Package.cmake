# cpack -G DEB in the build folder (or tools/package): a Debian package of what
# cmake --install installs, in /usr, with the runtime dependencies of the program's shared
# libraries found by dpkg-shlibdeps.
set(D52807_PACKAGE_CONTACT "D52807 developers" CACHE STRING "The package's maintainer")
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${D52807_PACKAGE_CONTACT}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Lines of the long description, each shown indented by one space.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
The course of Excel 2003 played in a terminal (d52807 course), unattended
scenario scripts (d52807 play) and a demo of every step (d52807 demo), on a
stand-in machine and spreadsheet application.]])
include(CPack)
