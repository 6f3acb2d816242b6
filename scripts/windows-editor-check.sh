#!/usr/bin/env bash
# Part of windows-install-test.sh, run on a display of its own (on_display): the installed
# editor, started in the program folder as its Start-menu shortcut starts it, opens the
# archive named on its command line, works in the user's own Documents\Vexmire, and its
# Test Level starts the installed game on temp.sgc there. The editor's output, with Wine's
# report of a crash or a failed assertion, goes to editor.log among the files kept on
# failure.
# Usage: windows-editor-check.sh PROGRAM_FOLDER WORK_FOLDER
set -euo pipefail
check_name="Windows install test"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
program_files=$1
work=$2/edit
log=${VEXMIRE_KEEP:-$work}/editor.log

mkdir -p "$work"
cp "$program_files/demo.sgc" "$work/castle.sgc"
# Started as its Start-menu shortcut starts it: in the program folder.
cd "$program_files"
start_wine_desktop
WINEDEBUG=$wine_debug_channels "$wine" "$program_files/Vexmire-leveleditor.exe" \
  "Z:$work/castle.sgc" >"$log" 2>&1 &
editor=$!
title='^Vexmire leveleditor - Level 1 \[castle\.sgc\]$'
wait_for_window "$title" || fail "the installed editor does not show castle.sgc"
echo "the editor showed castle.sgc after $SECONDS s"

# Without a window manager Wine gives the keyboard to the window it activates; the menu
# opens with Alt+E, and T is Test Level once the menu shows.
window=$(shown_window "$title")
before=$(shown_windows_of '^vexmire-leveleditor\.exe$')
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+e
more_windows() {
  [ "$(shown_windows_of '^vexmire-leveleditor\.exe$')" -gt "$before" ]
}
wait_until more_windows || fail "Alt+E shows no Edit menu"
xdotool key --window "$window" t
wait_for_window '^Vexmire$' || fail "Test Level started no game window"
documents=$WINEPREFIX/drive_c/users/$(id -un)/Documents/Vexmire
[ -f "$documents/temp.sgc" ] || fail "Test Level wrote no temp.sgc in the user's Documents\\Vexmire"
cmp -s "$documents/temp.sgc" "$work/castle.sgc" ||
  fail "temp.sgc does not hold the archive being edited"
public=$(find "$WINEPREFIX/drive_c/users/Public" -ipath '*vexmire*' 2>/dev/null || true)
[ -z "$public" ] || fail "the programs left files for all users: $public"
[ ! -e "$program_files/temp.sgc" ] || fail "Test Level wrote temp.sgc into Program Files"
pgrep -af 'Vexmire\.exe' | grep 'Program Files.Vexmire.Vexmire\.exe' >/dev/null ||
  fail "the game that runs is not the installed one: $(pgrep -af 'Vexmire\.exe' || true)"
kill "$editor" 2>/dev/null || true
