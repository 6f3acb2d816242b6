#!/usr/bin/env bash
# Installs the system packages the build needs (only those missing), then configures and
# builds in Release into build/: everything, or only the targets named as arguments (the play
# command names the two programs). Programs land in build/bin/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
root=$vexmire_root

packages=(cmake make g++ pkg-config libwxgtk3.2-dev libx11-dev libgtest-dev libbenchmark-dev
          xvfb xauth clang libclang-rt-14-dev python3
          # What a failing check keeps: the window list and a screenshot.
          xdotool x11-utils x11-apps
          # Building and checking the Debian package (scripts/package-test.sh).
          dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils
          libxml2-utils libfile-mimeinfo-perl devscripts libglib2.0-bin dbus-daemon debhelper gdb
          # Building the release artifacts again elsewhere, on another clock (scripts/test.sh).
          faketime)
install_missing "${packages[@]}"

jobs=$build_jobs
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$root/build" -j"$jobs" "${targets[@]}"
