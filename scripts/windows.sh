#!/usr/bin/env bash
# The Windows x64 leg of the test command, in one go on this Debian machine:
#  1. installs what is missing (MinGW-w64, Wine, NSIS and the tools the checks use);
#  2. builds wxWidgets for Windows from Debian's sources when it is not cached
#     (scripts/windows-wx.sh);
#  3. cross-builds both programs and their tests into build-win/ (the build tools come from
#     the native build in build/, which scripts/setup.sh makes);
#  4. runs the tests under Wine and Xvfb, each within a time limit;
#  5. makes the installer (Vexmire-VERSION-win64.exe) and the portable zip, and an installer
#     of the next version, which the install test upgrades to;
#  6. installs, runs, upgrades and uninstalls the installer (scripts/windows-install-test.sh).
# Exits non-zero on any failure.
set -euo pipefail
check_name="Windows leg"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
root=$vexmire_root

install_missing g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis dpkg-dev cmake make \
  xvfb xauth xdotool x11-utils x11-apps imagemagick procps unzip
if [ ! -x "$root/build/resources/vexmire_make_icons" ] ||
  [ ! -x "$root/build/tests/game_program_tests" ]; then
  bash "$root/scripts/setup.sh"
fi

stage "wxWidgets for Windows"
wx=$(bash "$root/scripts/windows-wx.sh")
echo "$wx"

stage "Cross build"
cmake -S "$root" -B "$root/build-win" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MinGW64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DwxWidgets_CONFIG_EXECUTABLE="$wx/bin/wx-config" \
  -DVEXMIRE_HOST_BUILD_DIR="$root/build" >/dev/null
cmake --build "$root/build-win" -j"$build_jobs"

stage "Tests under Wine"
prefix=$(mktemp -d)
trap 'end_wine; rm -rf "$prefix"' EXIT
new_wine_prefix "$prefix"
wine_unmanaged_windows
"$wineserver" -w
"${xvfb[@]}" ctest --test-dir "$root/build-win" --output-on-failure -j1

stage "Installer and zip"
(cd "$root/build-win" && cpack >/dev/null)
version=$(sed -n 's/^project(Vexmire VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
ls -l "$root/build-win/Vexmire-$version-win64.exe" "$root/build-win/Vexmire-$version-win64.zip"
unzip -l "$root/build-win/Vexmire-$version-win64.zip" | grep 'Vexmire-leveleditor.exe' >/dev/null ||
  fail "the zip holds no Vexmire-leveleditor.exe"
next_version="${version%.*}.$((${version##*.} + 1))"
rm -rf "$root/build-win/next"
(cd "$root/build-win" && cpack -G NSIS -D CPACK_PACKAGE_VERSION="$next_version" \
  -D CPACK_PACKAGE_FILE_NAME="Vexmire-$next_version-win64" -B "$root/build-win/next" >/dev/null)

stage "The installed programs"
bash "$root/scripts/windows-install-test.sh" "$root/build-win/Vexmire-$version-win64.exe" \
  "$root/build-win/next/Vexmire-$next_version-win64.exe" "$root/build"
echo "== Windows: all passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
