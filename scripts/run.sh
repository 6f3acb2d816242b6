#!/usr/bin/env bash
# Sets up and builds the two programs, then plays the bundled demo archive from level 1.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Without a display there is nothing to play on: say so before minutes of building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<TXT
No display found: the game needs a graphical desktop.
To run it headless (for a quick check), build it and use a virtual display:
  bash scripts/setup.sh && xvfb-run -a build/bin/Vexmire resources/demo.sgc 1
TXT
  exit 1
fi
bash "$root/scripts/setup.sh" Vexmire Vexmire-leveleditor

cat <<TXT

Vexmire plays its demo archive from level 1. The keys:
  Player 1: W A S D to move, Space to fire (in the direction of the last move).
  Player 2: I J K L to move, - (minus) to fire; levels 3 and 4 are for two.
Shoot every enemy to clear a level. An enemy that reaches you, or any shot, costs a life;
each player has five. Start > Load Game plays another archive and keeps its record.

TXT
cd "$root"
exec build/bin/Vexmire resources/demo.sgc 1
