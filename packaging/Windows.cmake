# Installing on Windows: both programs, the demo archive, the README and the licence in one
# folder, made by CPack into an NSIS installer (Vexmire-VERSION-win64.exe) and a portable
# zip of the same files.
#
# The installer adds Start-menu shortcuts for both programs, registers .sgc archives (a
# double click plays one in the game from level 1; the editor is the "Edit" verb) and an
# uninstaller listed under Apps. The shortcuts start the programs in Documents\Vexmire:
# Test Level's temp.sgc and the records go to the working folder, never the install folder.
install(TARGETS Vexmire Vexmire-leveleditor RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/resources/demo.sgc ${PROJECT_SOURCE_DIR}/README.md
              ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Vexmire)
set(CPACK_PACKAGE_VENDOR "The Vexmire developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vexmire)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vexmire)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vexmire: a small action game for one or two players, with a level editor")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The installer's text passes to NSIS as written.
set(CPACK_VERBATIM_VARIABLES ON)

# makensis builds a 32-bit installer unless told otherwise; the programs are 64-bit.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Vexmire)
set(CPACK_NSIS_DISPLAY_NAME Vexmire)
set(CPACK_NSIS_MUI_ICON ${VEXMIRE_ICO_DIR}/Vexmire.ico)
set(CPACK_NSIS_MUI_UNIICON ${VEXMIRE_ICO_DIR}/Vexmire.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME Vexmire.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_CONTACT "developers@vexmire.org")

# The installer runs for all users, where $DOCUMENTS is the public Documents folder: the
# shortcuts start the programs in their own folder instead, which the start-up rule leaves
# for the Documents\Vexmire of the user who starts them.
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Vexmire.lnk" "$INSTDIR\Vexmire.exe"
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Vexmire level editor.lnk" "$INSTDIR\Vexmire-leveleditor.exe"
]=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete "$SMPROGRAMS\$MUI_TEMP\Vexmire.lnk"
  Delete "$SMPROGRAMS\$MUI_TEMP\Vexmire level editor.lnk"
]=])
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  WriteRegStr HKCR ".sgc" "" "Vexmire.Archive"
  WriteRegStr HKCR "Vexmire.Archive" "" "Vexmire level archive"
  WriteRegStr HKCR "Vexmire.Archive\DefaultIcon" "" "$INSTDIR\Vexmire.exe,1"
  WriteRegStr HKCR "Vexmire.Archive\shell" "" "open"
  WriteRegStr HKCR "Vexmire.Archive\shell\open\command" "" '"$INSTDIR\Vexmire.exe" "%1" 1'
  WriteRegStr HKCR "Vexmire.Archive\shell\edit\command" "" '"$INSTDIR\Vexmire-leveleditor.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  ReadRegStr $0 HKCR ".sgc" ""
  StrCmp $0 "Vexmire.Archive" 0 +2
  DeleteRegKey HKCR ".sgc"
  DeleteRegKey HKCR "Vexmire.Archive"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
include(CPack)
