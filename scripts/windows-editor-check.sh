#!/usr/bin/env bash
# Part of windows-install-test.sh, run under Xvfb: the installed editor opens the archive
# named on its command line, and its Test Level starts the installed game on temp.sgc in
# the user's own Documents\Vexmire.
# Usage: windows-editor-check.sh PROGRAM_FOLDER WORK_FOLDER
set -euo pipefail
program_files=$1
work=$2/edit
wine=/usr/lib/wine/wine64
fail() {
  echo "Windows install test: $*" >&2
  exit 1
}
wait_for_window() {
  for _ in $(seq 1 100); do
    if xdotool search --name "$1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.2
  done
  return 1
}

mkdir -p "$work"
cp "$program_files/demo.sgc" "$work/castle.sgc"
# Started as its Start-menu shortcut starts it: in the program folder.
cd "$program_files"
"$wine" "$program_files/Vexmire-leveleditor.exe" "Z:$work/castle.sgc" >/dev/null 2>&1 &
editor=$!
wait_for_window '^Vexmire leveleditor - Level 1 \[castle\.sgc\]$' ||
  fail "the installed editor does not show castle.sgc"

# Without a window manager Wine gives the keyboard to the window it activates; the menu
# opens with Alt+E, and T is Test Level.
window=$(xdotool search --name '^Vexmire leveleditor - Level 1 \[castle\.sgc\]$' | head -n1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+e
sleep 0.5
xdotool key --window "$window" t
wait_for_window '^Vexmire$' || fail "Test Level started no game window"
documents=$WINEPREFIX/drive_c/users/$(id -un)/Documents/Vexmire
[ -f "$documents/temp.sgc" ] || fail "Test Level wrote no temp.sgc in the user's Documents\\Vexmire"
cmp -s "$documents/temp.sgc" "$work/castle.sgc" ||
  fail "temp.sgc does not hold the archive being edited"
public=$(find "$WINEPREFIX/drive_c/users/Public" -ipath '*vexmire*' 2>/dev/null || true)
[ -z "$public" ] || fail "the programs left files for all users: $public"
[ ! -e "$program_files/temp.sgc" ] || fail "Test Level wrote temp.sgc into Program Files"
pgrep -af 'Vexmire\.exe' | grep -q 'Program Files.Vexmire.Vexmire\.exe' ||
  fail "the game that runs is not the installed one: $(pgrep -af 'Vexmire\.exe' || true)"
kill "$editor" 2>/dev/null || true
