#!/usr/bin/env bash
# Part of windows-install-test.sh, run on a display of its own (on_display): the installed
# game, started from its Start-menu shortcut as a player starts it, works in the user's own
# Documents\Vexmire:
#  - its first start copies the bundled demo archive there;
#  - Load Game's dialog opens there, and the record of a game loaded from there is stored
#    there;
#  - a second start copies nothing, so the player's own changed copy of the archive stays.
# The game's output, with Wine's report of a crash or a failed assertion, goes to game.log
# among the files kept on failure.
# Usage: windows-start-menu-check.sh PROGRAM_FOLDER
set -euo pipefail
check_name="Windows install test"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
program_files=$1
log=${VEXMIRE_KEEP:-$(mktemp -d)}/game.log
documents=$WINEPREFIX/drive_c/users/$(id -un)/Documents/Vexmire
shortcut=$(find_in_prefix -path '*Start Menu/Programs/Vexmire/*' -name 'Vexmire.lnk')
[ -n "$shortcut" ] || fail "no Start-menu shortcut for the game"

# start_from_shortcut: starts the game as a click on its Start-menu entry does, and prints
# its window once it shows.
start_from_shortcut() {
  start_wine_desktop
  WINEDEBUG=$wine_debug_channels "$wine" start /unix "$shortcut" >>"$log" 2>&1 ||
    fail "Wine cannot start the game's shortcut"
  wait_for_window '^Vexmire$' || fail "the game started from its shortcut shows no window"
  shown_window '^Vexmire$'
}

window=$(start_from_shortcut)
[ -f "$documents/demo.sgc" ] || fail "the game's first start copied no demo.sgc to Documents\\Vexmire"
cmp -s "$documents/demo.sgc" "$program_files/demo.sgc" ||
  fail "the demo.sgc in Documents\\Vexmire is not the bundled one"

# One level of 2 x 1 cells: player one starts beside an enemy, which takes its five lives
# at once, so the game is over as soon as it starts, with a record. An archive is the level
# count, then each level's width, height and one byte per cell (2: player one, 3: enemy),
# the numbers as 32-bit little-endian.
printf '\1\0\0\0\2\0\0\0\1\0\0\0\2\3' >"$documents/lose.sgc"
# The canvas keeps the keys while no game runs, so the menu opens with the mouse: "Start" at
# the left of the menu bar, above the top left corner of the game's X window, and "Load
# Game" is its first item.
before=$(shown_windows_of '^vexmire\.exe$')
xdotool mousemove --window "$window" 16 10 click 1
menu_shown() {
  [ "$(shown_windows_of '^vexmire\.exe$')" -gt "$before" ]
}
wait_until menu_shown || fail "a click on Start shows no menu"
xdotool mousemove --window "$window" 31 30 click 1
dialog_shown() {
  window_shown '^Hent fil$'
}
wait_until dialog_shown || fail "Load Game shows no file dialog"
dialog=$(shown_window '^Hent fil$')
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
# A bare name is read from the folder the dialog shows.
xdotool type --window "$dialog" 'lose.sgc'
xdotool key --window "$dialog" Return
record_stored() {
  [ -f "$documents/lose.hsl" ]
}
wait_until record_stored || fail "the game loaded from its shortcut stored no record in Documents\\Vexmire"
[ ! -e "$program_files/lose.hsl" ] || fail "the game stored its record in Program Files"
end_wine

printf 'changed by the player' >"$documents/demo.sgc"
start_from_shortcut >/dev/null
[ "$(cat "$documents/demo.sgc")" = 'changed by the player' ] ||
  fail "the game's second start replaced the player's own demo.sgc"
end_wine
echo "the game from its Start-menu shortcut works in Documents\\Vexmire"
