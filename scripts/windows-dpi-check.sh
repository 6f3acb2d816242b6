#!/usr/bin/env bash
# Part of windows-install-test.sh, run on a display of its own with room for a window of
# 1600 x 1200 (on_large_display): on a screen of 96 and of 192 DPI (Wine's LogPixels), the
# main windows of the game and of the editor are 800 x 600 device-independent pixels, that is
# 800 x 600 and 1600 x 1200 physical ones, and the canvas that shows the board grows with
# them in physical pixels, its one-pixel border still one pixel: the board is drawn into
# twice the pixels, not a small picture stretched. The programs' output and a screenshot of
# each window go to the files kept on failure. Works in the current WINEPREFIX and leaves it
# at 96 DPI when it passes.
# Usage: windows-dpi-check.sh PROGRAM_FOLDER (the installed programs, or the built ones)
set -euo pipefail
check_name="Windows DPI check"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
program_files=$(realpath "$1")
keep=${VEXMIRE_KEEP:-$(mktemp -d)}
command -v convert >/dev/null || fail "ImageMagick's convert is missing"

wine_setting() {
  timeout -k 10 120 "$wine" reg "$@" >/dev/null 2>&1
}
# A new DPI counts from the next Wine session on: this one ends, and the next starts once
# the Wine server has saved the value.
set_dpi() {
  end_wine
  wine_setting add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f ||
    fail "LogPixels cannot be set to $1"
  "$wineserver" -w
}
# Unmanaged, Wine draws the caption and frame itself and the X window is the whole window,
# as Windows measures it.
wine_unmanaged_windows

window_size() {
  xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/^ *Geometry: //p'
}

# pixels SHOT GEOMETRY: one row or column of the screenshot, a character a pixel: k for
# black, . for anything else.
pixels() {
  convert "xwd:$1" -crop "$2" +repage -depth 8 txt:- |
    awk 'NR > 1 { printf "%s", (/#000000/ ? "k" : ".") }'
}
# border_around LINE AT: the nearest black pixels before and after AT in the line, each a
# line of one pixel (not black beyond); fails when either is missing.
border_around() {
  local line=$1 at=$2 before after first last
  [ "${line:at:1}" = . ] || return 1
  before=${line:0:at}
  after=${line:at}
  [[ $before == *k* && $after == *k* ]] || return 1
  before=${before%k*}
  first=${#before}
  after=${after%%k*}
  last=$((at + ${#after}))
  [ "${line:first-1:1}" != k ] && [ "${line:last+1:1}" != k ] || return 1
  echo "$first $last"
}
# canvas_size SHOT WIDTH HEIGHT: the size with its border of the canvas that holds the
# point half across the window and a quarter down, above the game's message screen's text
# (black, centred on white); its height is read next to its left border.
canvas_size() {
  local shot=$1 width=$2 height=$3 left right top bottom
  read -r left right < <(border_around "$(pixels "$shot" "${width}x1+0+$((height / 4))")" \
    $((width / 2))) || return 1
  read -r top bottom < <(border_around "$(pixels "$shot" "1x${height}+$((left + 3))+0")" \
    $((height / 4))) || return 1
  echo "$((right - left + 1))x$((bottom - top + 1))"
}

declare -A canvas
check_program() {
  local name=$1 exe=$2 title=$3 dpi=$4 window size shot
  local expected=$((800 * dpi / 96))x$((600 * dpi / 96))
  # Started in the program folder, as its Start-menu shortcut starts it, and with no
  # archive: the game shows its welcome screen, the editor an empty canvas.
  (cd "$program_files" && exec env WINEDEBUG="$wine_debug_channels" "$wine" "$exe") \
    >"$keep/$name-$dpi-dpi.log" 2>&1 &
  wait_for_window "$title" || fail "the $name shows no window at $dpi DPI"
  window=$(shown_window "$title")
  size_is_expected() {
    size=$(window_size "$window")
    [ "$size" = "$expected" ]
  }
  wait_until size_is_expected ||
    fail "the $name's window is $size physical pixels at $dpi DPI, not $expected"
  shot=$keep/$name-$dpi-dpi.xwd
  canvas_shown() {
    xwd -id "$window" -silent >"$shot" 2>/dev/null &&
      canvas[$name-$dpi]=$(canvas_size "$shot" "${size%x*}" "${size#*x}")
  }
  wait_until canvas_shown || fail "the $name's window at $dpi DPI shows no canvas with a border" \
    "of one pixel (screenshot $shot)"
  echo "$name at $dpi DPI: window $size, canvas ${canvas[$name-$dpi]}"
}

# The canvas at 192 DPI, in physical pixels, is twice the one at 96 DPI within 5 %: what
# does not scale exactly (Wine's caption and frame) is small.
doubled() {
  local name=$1 small=${canvas[$1-96]} large=${canvas[$1-192]} i
  local smalls=("${small%x*}" "${small#*x}") larges=("${large%x*}" "${large#*x}")
  for i in 0 1; do
    if ((larges[i] * 100 < smalls[i] * 190 || larges[i] * 100 > smalls[i] * 210)); then
      fail "the $name's canvas is $large physical pixels at 192 DPI and $small at 96 DPI"
    fi
  done
}

for dpi in 96 192; do
  set_dpi "$dpi"
  start_wine_desktop
  check_program game Vexmire.exe '^Vexmire$' "$dpi"
  check_program editor Vexmire-leveleditor.exe '^Leveleditor for Fjellcon Dazarod compo bidrag$' \
    "$dpi"
done
doubled game
doubled editor

# Back to what the prefix was; a failing check leaves its windows shown, for the screenshot
# of its display.
set_dpi 96
wine_setting delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f || fail "Wine's windows stay unmanaged"
"$wineserver" -w
