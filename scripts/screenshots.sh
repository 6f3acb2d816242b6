#!/usr/bin/env bash
# Takes the README's pictures from the real programs of the Release build in build/, under
# Xvfb: the game playing the demo archive, and the editor showing its first level. Run it
# again when the look changes; it writes docs/game.png and docs/editor.png.
#
#   bash scripts/screenshots.sh
#
# Installs ImageMagick and xdotool when they are missing.
set -euo pipefail
check_name=screenshots
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
root=$vexmire_root
[ -x "$root/build/bin/Vexmire" ] || bash "$root/scripts/setup.sh"
install_missing imagemagick xdotool

if [ "${1:-}" != --on-display ]; then
  exec "${xvfb[@]}" bash "$0" --on-display
fi

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$root/resources/demo.sgc" "$work/"
cd "$work"

# The shown window of that exact title (a regular expression), once it shows.
window() {
  wait_for_window "^$1\$" || fail "no window titled '$1'"
  shown_window "^$1\$"
}

"$root/build/bin/Vexmire" demo.sgc 1 &
game=$(window Vexmire)
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$game" 400 300
# Player one steps down its alcove; the enemies stay pressed against the alcove's wall.
xdotool key --delay 150 d s s s
sleep 1
import -window "$game" -strip "$root/docs/game.png"
kill %1

"$root/build/bin/Vexmire-leveleditor" demo.sgc &
editor=$(window "Vexmire leveleditor - Level 1 \\[demo.sgc\\]")
sleep 1
import -window "$editor" -strip "$root/docs/editor.png"
ls -l "$root/docs/game.png" "$root/docs/editor.png"
