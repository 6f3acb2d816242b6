#!/usr/bin/env bash
# Runs a check on the display it was started on (under xvfb-run, by on_display in
# common.sh), its output going to the terminal as usual. When the check fails, and while
# its display still shows what went wrong, it keeps in a folder of its own under the
# failures folder: the check's standard output and error, every file the check left in
# $VEXMIRE_KEEP (the output of the programs it started), a screenshot of the display and
# the list of windows with their titles; it prints the folder and the last lines of each
# program's output.
# Usage: on-display.sh NAME COMMAND...
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
name=$1
shift

VEXMIRE_KEEP=$(mktemp -d)
export VEXMIRE_KEEP
trap 'rm -rf "$VEXMIRE_KEEP"' EXIT
"$@" > >(tee "$VEXMIRE_KEEP/check.stdout") 2> >(tee "$VEXMIRE_KEEP/check.stderr" >&2)
status=$?
# The output of the check goes on through the tee processes; they end with it.
wait
[ "$status" -eq 0 ] && exit 0

kept=$failures_dir/$name-$(date +%Y%m%d-%H%M%S)-$$
mkdir -p "$kept"
cp -r "$VEXMIRE_KEEP"/. "$kept"/
xwininfo -root -tree >"$kept/windows.txt" 2>&1
xwd -root -silent >"$kept/screen.xwd" 2>"$kept/screen.err" && rm -f "$kept/screen.err"
{
  echo "== $name failed (status $status); kept in $kept:"
  echo "   its output, every program's output, screen.xwd (xwud -in screen.xwd shows it)"
  echo "   and windows.txt; the shown windows and their titles:"
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r window; do
    echo "   $window $(xdotool getwindowname "$window" 2>/dev/null)"
  done
  for log in "$kept"/*.log; do
    [ -f "$log" ] || continue
    echo "-- the end of $(basename "$log"):"
    tail -n 40 "$log"
  done
} >&2
exit "$status"
