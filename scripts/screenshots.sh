#!/usr/bin/env bash
# Takes the README's pictures from the real programs of the Release build in build/, under
# Xvfb: the game playing the demo archive, and the editor showing its first level. Run it
# again when the look changes; it writes docs/game.png and docs/editor.png.
#
#   bash scripts/screenshots.sh
#
# Installs ImageMagick and xdotool when they are missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[ -x "$root/build/bin/Vexmire" ] || bash "$root/scripts/setup.sh"

missing=()
for package in imagemagick xdotool; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

if [ "${1:-}" != --on-display ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --on-display
fi

export GDK_BACKEND=x11
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$root/resources/demo.sgc" "$work/"
cd "$work"

# The shown window of that exact title, waited for up to two minutes.
window() {
  for _ in $(seq 1200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.1
  done
  echo "screenshots: no window titled '$1'" >&2
  exit 1
}

"$root/build/bin/Vexmire" demo.sgc 1 &
game=$(window Vexmire)
# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$game" 400 300
xdotool key --delay 150 d d s s space d
sleep 1
import -window "$game" -strip "$root/docs/game.png"
kill %1

"$root/build/bin/Vexmire-leveleditor" demo.sgc &
editor=$(window "Vexmire leveleditor - Level 1 \\[demo.sgc\\]")
sleep 1
import -window "$editor" -strip "$root/docs/editor.png"
ls -l "$root/docs/game.png" "$root/docs/editor.png"
