# Installing both programs as a Linux desktop game, and the Debian package made from that
# installation (cpack -G DEB in the build folder).
#
# The layout is the one Debian and the FHS give games, under any prefix: programs in
# PREFIX/games, their data in PREFIX/share/games/vexmire; everything the desktop reads
# (entries, icons, the file type, metainfo) and the manual pages where GNUInstallDirs
# puts them.
# The folders themselves are set in the top-level CMakeLists.txt: the programs find the
# bundled archives through them.

# Both programs side by side: the editor's Test Level starts the game beside itself.
install(TARGETS Vexmire Vexmire-leveleditor RUNTIME DESTINATION ${VEXMIRE_INSTALL_GAMESDIR})
# A stripping installation (cpack makes one) also drops the compiler's version notes in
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexmire)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vexmire developers")
set(CPACK_PACKAGE_CONTACT "The Vexmire developers <developers@vexmire.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small action game for one or two players, with a level editor")
set(CPACK_PACKAGE_DESCRIPTION
"Vexmire is a two-dimensional action game for one or two players sharing one
keyboard. Each level is a grid of walls with enemies that creep toward the
players; move cell by cell and shoot them before they reach you. A level is
cleared when no enemy is left.

The package holds the game with four demo levels and its level editor, which
makes level archives (.sgc files) and starts the game on the level being
edited.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
