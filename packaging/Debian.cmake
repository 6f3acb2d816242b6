# Installing both programs as a Linux desktop game; debian/ makes the Debian package of
# that installation.
#
# The layout is the one Debian and the FHS give games, under any prefix: programs in
# PREFIX/games, their data in PREFIX/share/games/vexmire; everything the desktop reads
# (entries, icons, the file type, metainfo) and the manual pages where GNUInstallDirs
# puts them.
# The folders themselves are set in the top-level CMakeLists.txt: the programs find the
# bundled archives through them.

# Both programs side by side: the editor's Test Level starts the game beside itself.
install(TARGETS Vexmire Vexmire-leveleditor RUNTIME DESTINATION ${VEXMIRE_INSTALL_GAMESDIR})
# A stripping installation (cmake --install --strip) also drops the compiler's version notes in
# .comment, which strip leaves and Debian's programs do without.
if(CMAKE_OBJCOPY)
  foreach(program Vexmire Vexmire-leveleditor)
    install(CODE "
      if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VEXMIRE_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:${program}>\"
          COMMAND_ERROR_IS_FATAL ANY)
      endif()")
  endforeach()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/demo.sgc DESTINATION ${VEXMIRE_INSTALL_GAMEDATADIR})

install(FILES ${VEXMIRE_APP_ID}.desktop ${VEXMIRE_EDITOR_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VEXMIRE_APP_ID}.metainfo.xml ${VEXMIRE_EDITOR_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES vexmire.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES vexmire.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME vexmire)
install(DIRECTORY ${VEXMIRE_ICON_THEME_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and the changelog are installed compressed, without a time stamp inside,
# as Debian wants them.
set(compressed)
foreach(file Vexmire.6 Vexmire-leveleditor.6 changelog)
  add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
    COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${file} > ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${file}")
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(vexmire_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/Vexmire.6.gz ${CMAKE_CURRENT_BINARY_DIR}/Vexmire-leveleditor.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz copyright ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
