#!/usr/bin/env bash
# Installs the Windows installer silently into a fresh Wine prefix under Xvfb and checks the
# installed programs as a Windows user would meet them:
#  - the files, the Start-menu shortcuts, the .sgc association (open: the game from level 1;
#    edit: the editor) and the uninstaller's entry under Apps with the version and the
#    installed size; the installer's own version information;
#  - a double click on an archive (wine start) shows the game playing it, and the D key
#    moves player one (the Linux program test drives the window through X11, as Wine's
#    windows are X11 windows);
#  - the installed editor opens the archive named on its command line;
#  - the game started from its Start-menu shortcut works in the user's own
#    Documents\Vexmire: its first start copies the bundled archive there, Load Game opens
#    there and the record lands there, and a second start leaves the player's copy alone
#    (scripts/windows-start-menu-check.sh);
#  - each shortcut starts its program in the program folder; the installed editor started
#    there as its shortcut starts it works in the user's own Documents\Vexmire, where its
#    Test Level writes temp.sgc and starts the installed game, and nothing lands in the
#    public Documents folder;
#  - without a display each program says why on its standard error and ends with a
#    failure status;
#  - at 96 and 192 DPI both programs' windows are 800 x 600 device-independent pixels, and
#    the board's canvas and the game's welcome text grow with them
#    (scripts/windows-dpi-check.sh);
#  - while the game or the editor runs, the next version's installer and the uninstaller
#    refuse and change nothing (scripts/windows-running-check.sh);
#  - the next version installs over this one, and the silent uninstall then leaves no file,
#    shortcut or registry key behind;
#  - installed in a folder of the user's choice, the next version goes into that folder,
#    and its uninstall leaves nothing behind either.
# A failing check with windows keeps its programs' output (with Wine's report of a crash
# or a failed assertion), a screenshot and the window list in the failures folder.
# Usage: windows-install-test.sh INSTALLER NEXT_INSTALLER LINUX_BUILD_DIR, where
# NEXT_INSTALLER is one of a higher version (Vexmire-VERSION-win64.exe both).
set -euo pipefail
check_name="Windows install test"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
installer=$(realpath "$1")
next_installer=$(realpath "$2")
linux_build=$(realpath "$3")
installer_version() {
  basename "$1" | sed -n 's/^Vexmire-\(.*\)-win64\.exe$/\1/p'
}
version=$(installer_version "$installer")
next_version=$(installer_version "$next_installer")
apps='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmire'

work=$(mktemp -d)
cleanup() {
  end_wine
  rm -rf "$work"
}
trap cleanup EXIT

echo "-- A fresh Wine prefix"
new_wine_prefix "$work/prefix"
program_files=$WINEPREFIX/drive_c/Program\ Files/Vexmire

# install_silently INSTALLER [FOLDER]: a silent install, into the Windows folder FOLDER
# when given. The installer's exit code says nothing under Wine (a 32-bit one exits 0
# without doing anything): only what it left counts.
install_silently() {
  local where=()
  [ $# -lt 2 ] || where=("/D=$2")
  timeout -k 10 300 "$wine" "$1" /S "${where[@]}" >/dev/null 2>&1 || true
  "$wineserver" -w
}

# check_installed FOLDER VERSION: the install in the Windows folder FOLDER is complete, of
# that version, and the shortcuts, the association and Apps lead to it.
check_installed() {
  local folder=$1 version=$2 unix file shortcut link
  unix=$WINEPREFIX/drive_c/${folder#C:\\}
  unix=${unix//\\//}
  for file in Vexmire.exe Vexmire-leveleditor.exe demo.sgc README.md LICENSE Uninstall.exe; do
    [ -f "$unix/$file" ] || fail "the installer left no $file in $folder"
  done
  for shortcut in "Vexmire.lnk" "Vexmire level editor.lnk"; do
    link=$(find_in_prefix -path '*Start Menu/Programs/Vexmire/*' -name "$shortcut")
    [ -n "$link" ] || fail "no Start-menu shortcut $shortcut"
    # The working folder is one of the link's UTF-16 strings: the program folder, which the
    # start-up rule leaves for the user's own Documents\Vexmire, never a folder of all users.
    strings -el "$link" | grep -x -F "$folder" >/dev/null ||
      fail "the shortcut $shortcut does not start in $folder: $(strings -el "$link")"
  done
  [ "$(wine_reg_value 'HKCR\.sgc')" = "Vexmire.Archive" ] || fail ".sgc is not associated with the game"
  local open edit
  open=$(wine_reg_value 'HKCR\Vexmire.Archive\shell\open\command')
  [ "$open" = "\"$folder\\Vexmire.exe\" \"%1\" 1" ] || fail "opening an archive runs '$open'"
  edit=$(wine_reg_value 'HKCR\Vexmire.Archive\shell\edit\command')
  [ "$edit" = "\"$folder\\Vexmire-leveleditor.exe\" \"%1\"" ] || fail "editing an archive runs '$edit'"
  local shown uninstall size kib
  shown=$(wine_reg_value "$apps" DisplayVersion)
  [ "$shown" = "$version" ] || fail "Apps shows version '$shown', not $version"
  uninstall=$(wine_reg_value "$apps" UninstallString)
  [ "$uninstall" = "\"$folder\\Uninstall.exe\"" ] || fail "Apps uninstalls with '$uninstall'"
  # The installed size in KiB, as the files add up.
  size=$(wine_reg_value "$apps" EstimatedSize)
  kib=$(du -s -k --apparent-size "$unix" | cut -f1)
  [[ "$size" =~ ^0x[0-9a-fA-F]+$ ]] && [ $((size)) -ge $((kib * 9 / 10)) ] &&
    [ $((size)) -le $((kib * 11 / 10)) ] ||
    fail "Apps gives the installed size as '$size', where the files take $kib KiB"
}

# uninstall_and_check_gone FOLDER: the silent uninstall of the install in the Windows
# folder FOLDER leaves no file, shortcut or registry key behind.
uninstall_and_check_gone() {
  local unix=$WINEPREFIX/drive_c/${1#C:\\} key
  unix=${unix//\\//}
  timeout -k 10 300 "$wine" "$unix/Uninstall.exe" /S >/dev/null 2>&1 || true
  "$wineserver" -w
  # The uninstaller copies itself away to run, and its copy removes the folder.
  gone() {
    [ ! -e "$unix" ]
  }
  wait_until gone || fail "the uninstaller left $(ls "$unix")"
  if [ -n "$(find_in_prefix -path '*Start Menu/Programs/Vexmire*')" ]; then
    fail "the uninstaller left the Start-menu shortcuts"
  fi
  for key in 'HKCR\.sgc' 'HKCR\Vexmire.Archive' "$apps" 'HKLM\Software\The Vexmire developers'; do
    if timeout -k 10 120 "$wine" reg query "$key" >/dev/null 2>&1; then
      fail "the uninstaller left the registry key $key"
    fi
  done
}

echo "-- Silent install"
install_silently "$installer"
check_installed 'C:\Program Files\Vexmire' "$version"
# The installer's own version information.
resources=$(x86_64-w64-mingw32-windres -i "$installer" -O rc 2>/dev/null) ||
  fail "the installer's resources cannot be read"
for value in '"ProductName", "Vexmire"' "\"ProductVersion\", \"$version\"" \
  '"FileDescription", "Vexmire installer"'; do
  grep -F "VALUE $value" <<<"$resources" >/dev/null || fail "the installer's version information lacks $value"
done

echo "-- Without a display each installed program says why and ends with a failure"
# The steps above ran without a display, and their Wine session, with its desktop that has
# no display driver, outlives them for a while: a program started while it lasts joins it
# and cannot make a window.
for exe in Vexmire.exe Vexmire-leveleditor.exe; do
  status=0
  (cd "$program_files" && exec env -u DISPLAY timeout -k 10 "$wait_bound" "$wine" "$exe") \
    >"$work/$exe.log" 2>&1 || status=$?
  case $status in
    0) fail "the installed $exe ends with status 0 without a display" ;;
    124 | 137) fail "the installed $exe runs on without a display for $wait_bound s" ;;
  esac
  grep 'refused to make the main window' "$work/$exe.log" >/dev/null ||
    fail "the installed $exe does not say why it ends without a display: $(tail -n 5 "$work/$exe.log")"
done
# The checks on a display start sessions of their own.
end_wine

echo "-- A double click on an archive plays it in the game"
# The game's output and Wine's report go where the failing check keeps them.
cat >"$work/open-archive" <<SCRIPT
#!/usr/bin/env bash
source "$vexmire_root/scripts/lib/common.sh"
start_wine_desktop
WINEDEBUG=$wine_debug_channels exec timeout -k 10 120 "$wine" start /unix "\$1" \
  >>"\${VEXMIRE_KEEP:-$work}/game.log" 2>&1
SCRIPT
chmod +x "$work/open-archive"
cp "$program_files/demo.sgc" "$work/castle.sgc"
VEXMIRE_OPEN_COMMAND=$work/open-archive VEXMIRE_DEMO_ARCHIVE=$work/castle.sgc \
  on_display windows-game "$linux_build/tests/game_program_tests" --gtest_brief=1 \
  --gtest_filter='VexmireProgram.PlaysTheDemoArchive*' ||
  fail "a double click on an archive does not play it in the game"
end_wine

echo "-- The game from its Start-menu shortcut works in Documents\\Vexmire"
on_display windows-start-menu bash "$vexmire_root/scripts/windows-start-menu-check.sh" \
  "$program_files"
end_wine

echo "-- The installed editor opens an archive and starts the installed game"
on_display windows-editor bash "$vexmire_root/scripts/windows-editor-check.sh" "$program_files" \
  "$work"
end_wine

echo "-- The programs' windows keep their share of a screen of 192 DPI"
on_large_display windows-dpi bash "$vexmire_root/scripts/windows-dpi-check.sh" "$program_files"
end_wine

echo "-- While a program runs, the installer and the uninstaller refuse"
on_display windows-running bash "$vexmire_root/scripts/windows-running-check.sh" "$program_files" \
  "$next_installer" "$version"
end_wine

echo "-- The next version installs over this one"
install_silently "$next_installer"
check_installed 'C:\Program Files\Vexmire' "$next_version"

echo "-- Silent uninstall"
uninstall_and_check_gone 'C:\Program Files\Vexmire'

echo "-- An install in a folder of the user's choice is upgraded in that folder"
install_silently "$installer" 'C:\Games\Vexmire'
check_installed 'C:\Games\Vexmire' "$version"
install_silently "$next_installer"
check_installed 'C:\Games\Vexmire' "$next_version"
[ ! -e "$program_files" ] || fail "the next version went into Program Files, not the user's folder"
uninstall_and_check_gone 'C:\Games\Vexmire'
echo "-- The Windows installer installs, plays, edits, upgrades and uninstalls"
