#!/usr/bin/env bash
# Part of windows-install-test.sh, run on a display of its own with room for a window of
# 1600 x 1200 (on_large_display): on a screen of 96 and of 192 DPI (Wine's LogPixels), the
# main windows of the game and of the editor are 800 x 600 device-independent pixels, that is
# 800 x 600 and 1600 x 1200 physical ones, and the canvas that shows the board grows with
# them in physical pixels, its one-pixel border still one pixel: the board is drawn into
# twice the pixels, not a small picture stretched. The game's welcome text, in the canvas's
# font, takes twice the pixels too. The programs' output and a screenshot of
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
# canvas_box SHOT WIDTH HEIGHT: the left, top, right and bottom pixels of the border of the
# canvas that holds the point half across the window and a quarter down, above the game's
# message screen's text (black, centred on white); its height is read next to its left
# border.
canvas_box() {
  local shot=$1 width=$2 height=$3 left right top bottom
  read -r left right < <(border_around "$(pixels "$shot" "${width}x1+0+$((height / 4))")" \
    $((width / 2))) || return 1
  read -r top bottom < <(border_around "$(pixels "$shot" "1x${height}+$((left + 3))+0")" \
    $((height / 4))) || return 1
  echo "$left $top $right $bottom"
}
# text_size SHOT LEFT TOP RIGHT BOTTOM: the size of what is drawn on the white inside the
# canvas's border and the message screen's frame; fails when nothing is.
text_size() {
  local shot=$1 left=$(($2 + 3)) top=$(($3 + 3)) right=$(($4 - 3)) bottom=$(($5 - 3)) box
  box=$(convert "xwd:$shot" -crop "$((right - left + 1))x$((bottom - top + 1))+$left+$top" \
    +repage -bordercolor white -border 1 -fuzz 10% -format '%@' info: 2>/dev/null) || return 1
  box=${box%%+*}
  [[ $box =~ ^[0-9]+x[0-9]+$ && $box != 0x0 ]] || return 1
  echo "$box"
}

declare -A canvas text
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
  local box left top right bottom
  canvas_shown() {
    xwd -id "$window" -silent >"$shot" 2>/dev/null &&
      box=$(canvas_box "$shot" "${size%x*}" "${size#*x}")
  }
  wait_until canvas_shown || fail "the $name's window at $dpi DPI shows no canvas with a border" \
    "of one pixel (screenshot $shot)"
  read -r left top right bottom <<<"$box"
  canvas[$name-$dpi]=$((right - left + 1))x$((bottom - top + 1))
  echo "$name at $dpi DPI: window $size, canvas ${canvas[$name-$dpi]}"
  if [ "$name" = game ]; then
    text[$name-$dpi]=$(text_size "$shot" "$left" "$top" "$right" "$bottom") ||
      fail "the game's welcome screen at $dpi DPI shows no text (screenshot $shot)"
    echo "game's welcome text at $dpi DPI: ${text[$name-$dpi]}"
  fi
}

# doubled WHAT SMALL LARGE PERCENT: LARGE, a size at 192 DPI in physical pixels, is twice
# SMALL, the one at 96 DPI, within PERCENT on each side.
doubled() {
  local what=$1 small=$2 large=$3 percent=$4 i
  local smalls=("${small%x*}" "${small#*x}") larges=("${large%x*}" "${large#*x}")
  for i in 0 1; do
    if ((larges[i] * 100 < smalls[i] * (200 - 2 * percent) ||
      larges[i] * 100 > smalls[i] * (200 + 2 * percent))); then
      fail "$what is $large physical pixels at 192 DPI and $small at 96 DPI"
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
# What does not scale exactly (Wine's caption and frame) is small beside the canvas; a
# font's letters are drawn for their size, not scaled, and their widths round each on its
# own.
doubled "the game's canvas" "${canvas[game-96]}" "${canvas[game-192]}" 5
doubled "the editor's canvas" "${canvas[editor-96]}" "${canvas[editor-192]}" 5
doubled "the game's welcome text" "${text[game-96]}" "${text[game-192]}" 15

# Back to what the prefix was; a failing check leaves its windows shown, for the screenshot
# of its display.
set_dpi 96
wine_setting delete 'HKCU\Software\Wine\X11 Driver' /v Managed /f || fail "Wine's windows stay unmanaged"
"$wineserver" -w
