# cmake --install BUILD --prefix PREFIX: the program in PREFIX/bin, the course's content in
# PREFIX/share/d52807, the man page in PREFIX/share/man/man1, the README in
# PREFIX/share/doc/d52807.
install(TARGETS d52807 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/texts ${PROJECT_SOURCE_DIR}/content/scenarios
        ${D52807_WORKBOOKS_DIR} DESTINATION ${D52807_INSTALL_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
