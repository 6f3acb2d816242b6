#!/usr/bin/env bash
# Installs the system packages the build needs (only those missing), then configures and
# builds everything in Release into build/. Programs land in build/bin/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(cmake make g++ pkg-config libwxgtk3.2-dev libx11-dev libgtest-dev libbenchmark-dev
          xvfb xauth clang libclang-rt-14-dev python3
          # Building and checking the Debian package (scripts/package-test.sh).
          dpkg-dev lintian desktop-file-utils appstream shared-mime-info xdg-utils
          libxml2-utils libfile-mimeinfo-perl devscripts libglib2.0-bin dbus-daemon)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j"$jobs"
