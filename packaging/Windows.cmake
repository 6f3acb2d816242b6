# Installing on Windows: both programs, the demo archive, the README and the licence in one
# folder, made by CPack into an NSIS installer (Vexmire-VERSION-win64.exe) and a portable
# zip of the same files.
#
# The installer adds Start-menu shortcuts for both programs, registers .sgc archives (a
# double click plays one in the game from level 1; the editor is the "Edit" verb) and an
# uninstaller listed under Apps. The shortcuts start the programs in their own folder, which
# the start-up rule leaves for the user's Documents\Vexmire: Test Level's temp.sgc and the
# records go there, never into the install folder.
install(TARGETS Vexmire Vexmire-leveleditor RUNTIME DESTINATION .)
# The stripped programs of a package name their symbols (PROGRAM.exe.debug, written beside
# the built program), so that a debugger given both finds them.
foreach(program Vexmire Vexmire-leveleditor)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --add-gnu-debuglink=$<TARGET_FILE:${program}>.debug
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/$<TARGET_FILE_NAME:${program}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endforeach()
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
# Every file in the zip carries the same time, the release's, written in UTC.
configure_file(CPackEnvironment.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackEnvironment.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackEnvironment.cmake)

# makensis builds a 32-bit installer unless told otherwise; the programs are 64-bit. The
# installer stores no file times, so that it comes out the same from every build; it
# carries its own version information, and its branding line names the project, not NSIS.
# ${VERSION} is the package's, which the template defines.
set(CPACK_NSIS_DEFINES [=[
  Target amd64-unicode
  SetDateSave off
  BrandingText "Vexmire ${VERSION}"
  VIProductVersion "${VERSION}.0"
  VIFileVersion "${VERSION}.0"
  VIAddVersionKey /LANG=1033 "ProductName" "Vexmire"
  VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
  VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
  VIAddVersionKey /LANG=1033 "FileDescription" "Vexmire installer"
  VIAddVersionKey /LANG=1033 "CompanyName" "The Vexmire developers"
  VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT licence, the Vexmire developers"
  ; An upgrade goes into the folder of the version installed, wherever the user put it.
  InstallDirRegKey HKLM "Software\The Vexmire developers\Vexmire" ""
  !include FileFunc.nsh
  ; Windows keeps a running program's file from being written: stop before changing
  ; anything while the game or the editor runs from the folder. The labels are local to
  ; each function and section that inserts it.
  !macro VEXMIRE_REFUSE_WHILE_RUNNING AGAIN
    StrCpy $R1 "$INSTDIR\Vexmire.exe"
    vexmire_check:
    IfFileExists $R1 0 vexmire_next
    ClearErrors
    FileOpen $R0 $R1 a
    IfErrors 0 vexmire_closed
    MessageBox MB_OK|MB_ICONSTOP "Vexmire or its level editor is running from $INSTDIR. Close both programs, then run the ${AGAIN} again." /SD IDOK
    Abort
    vexmire_closed:
    FileClose $R0
    vexmire_next:
    StrCmp $R1 "$INSTDIR\Vexmire-leveleditor.exe" vexmire_done
    StrCpy $R1 "$INSTDIR\Vexmire-leveleditor.exe"
    Goto vexmire_check
    vexmire_done:
  !macroend
  ; Shown, both refuse at once; silent, in their sections (below).
  !define MUI_CUSTOMFUNCTION_GUIINIT vexmire_refuse_at_start
  !define MUI_CUSTOMFUNCTION_UNGUIINIT un.vexmire_refuse_at_start
  Function vexmire_refuse_at_start
    !insertmacro VEXMIRE_REFUSE_WHILE_RUNNING installer
  FunctionEnd
  Function un.vexmire_refuse_at_start
    !insertmacro VEXMIRE_REFUSE_WHILE_RUNNING uninstaller
  FunctionEnd
  ; The uninstaller removes the program's key under the vendor's, and then the vendor's key,
  ; which is empty but for it.
  Function un.onUninstSuccess
    DeleteRegKey /ifempty SHCTX "Software\The Vexmire developers"
  FunctionEnd
]=])
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Vexmire)
set(CPACK_NSIS_DISPLAY_NAME Vexmire)
set(CPACK_NSIS_MUI_ICON ${VEXMIRE_ICO_DIR}/Vexmire.ico)
set(CPACK_NSIS_MUI_UNIICON ${VEXMIRE_ICO_DIR}/Vexmire.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME Vexmire.exe)
# A new version installs over the old one in its folder, which the running check below
# guards, rather than running the old uninstaller first: that one stops while a program
# runs, and the installer then waits in a message that a silent install cannot answer.
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL OFF)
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
# Before the old version is replaced, for a silent install, which shows no pages. The
# uninstaller's check runs before it removes anything, too.
set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS [=[
  !insertmacro VEXMIRE_REFUSE_WHILE_RUNNING installer
]=])
# Apps shows the installed size (in KiB) beside the version.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmire" "EstimatedSize" "$0"
  WriteRegStr HKCR ".sgc" "" "Vexmire.Archive"
  WriteRegStr HKCR "Vexmire.Archive" "" "Vexmire level archive"
  WriteRegStr HKCR "Vexmire.Archive\DefaultIcon" "" "$INSTDIR\Vexmire.exe,1"
  WriteRegStr HKCR "Vexmire.Archive\shell" "" "open"
  WriteRegStr HKCR "Vexmire.Archive\shell\open\command" "" '"$INSTDIR\Vexmire.exe" "%1" 1'
  WriteRegStr HKCR "Vexmire.Archive\shell\edit\command" "" '"$INSTDIR\Vexmire-leveleditor.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  !insertmacro VEXMIRE_REFUSE_WHILE_RUNNING uninstaller
  ReadRegStr $0 HKCR ".sgc" ""
  StrCmp $0 "Vexmire.Archive" 0 +2
  DeleteRegKey HKCR ".sgc"
  DeleteRegKey HKCR "Vexmire.Archive"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
include(CPack)
