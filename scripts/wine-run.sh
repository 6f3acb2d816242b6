#!/usr/bin/env bash
# Runs a Windows program under Wine, ended (with everything it started) after
# VEXMIRE_WINE_TIMEOUT seconds (default 600): ctest's own timeout does not reach the Wine
# process. The build's tests run through this (CMAKE_CROSSCOMPILING_EMULATOR).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ -n "${DISPLAY:-}" ]; then
  start_wine_desktop
fi
exec timeout -k 10 "${VEXMIRE_WINE_TIMEOUT:-600}" "$wine" "$@"
