#!/usr/bin/env bash
# Sets up and builds, then plays the bundled demo archive from level 1.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/setup.sh"

cd "$root"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<TXT
No display found: the game needs a graphical desktop.
To run it headless (for a quick check), use a virtual display:
  xvfb-run -a build/bin/Vexmire resources/demo.sgc 1
TXT
  exit 1
fi
exec build/bin/Vexmire resources/demo.sgc 1
