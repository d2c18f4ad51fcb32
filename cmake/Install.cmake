# cmake --install BUILD --prefix PREFIX: the program in PREFIX/bin, the course's content in
# PREFIX/share/d52807, the man page in PREFIX/share/man/man1, the README in
# PREFIX/share/doc/d52807; where the LibreOffice backend is built, d52807-libreoffice in
# PREFIX/lib/d52807. Two components, one Debian package each (cmake/Package.cmake): "program"
# and "libreoffice".
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME program)
install(TARGETS d52807 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/texts ${PROJECT_SOURCE_DIR}/content/scenarios
        ${D52807_WORKBOOKS_DIR} DESTINATION ${D52807_INSTALL_DATADIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT program)
if(TARGET d52807-libreoffice)
  install(TARGETS d52807-libreoffice RUNTIME DESTINATION ${D52807_INSTALL_PROGRAMSDIR}
          COMPONENT libreoffice)
endif()
