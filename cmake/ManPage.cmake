# The man page d52807(1), written by help2man from the program's own --help and that of each
# subcommand, so that it never drifts from the program.
find_program(D52807_HELP2MAN help2man)
if(NOT D52807_HELP2MAN)
  message(WARNING "help2man not found (Debian package help2man): the man page is not built")
  return()
endif()

set(page ${PROJECT_BINARY_DIR}/man/d52807.1)
add_custom_command(
  OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:d52807> -DHELP2MAN=${D52807_HELP2MAN}
          -DPAGE=${page} -DDATADIR=${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}
          -DPROGRAMSDIR=${D52807_INSTALL_PROGRAMSDIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/make_man_page.cmake
  DEPENDS d52807 ${CMAKE_CURRENT_LIST_DIR}/make_man_page.cmake
  COMMENT "Writing the man page d52807(1) from the program's --help"
  VERBATIM)
# Installed compressed, as Debian's man pages are (-n: no name or time inside, so that two
# builds give the same file).
find_program(D52807_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${page}.gz
  COMMAND ${D52807_GZIP} -9nkf ${page}
  DEPENDS ${page}
  VERBATIM)
add_custom_target(d52807_man_page ALL DEPENDS ${page}.gz)
install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
