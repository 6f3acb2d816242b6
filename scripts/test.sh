#!/usr/bin/env bash
# Sets up and builds, then runs the whole test suite headless under Xvfb:
#  1. the Release build's tests;
#  2. the release artifacts (scripts/release.sh makes them: the Debian packages, the
#     Windows installer, zip and symbols, the source tarball) built from a copy of the
#     sources into build-release/first/;
#  3. the Debian packages among them checked, installed, run, upgraded and removed
#     (scripts/package-test.sh);
#  4. every test again, built with clang's AddressSanitizer and UndefinedBehaviorSanitizer;
#  5. the soaks of the game and the editor in the sanitizer build, a fixed seed and a fresh
#     one, for a bounded number of steps;
#  6. the archive reader's fuzzer for a bounded time;
#  7. the Windows leg: the programs and their tests cross-built, the tests run under Wine,
#     the installer and zip made, installed, run, upgraded and uninstalled
#     (scripts/windows.sh);
#  8. the release artifacts built a second time from another copy of the sources, in
#     another folder at another depth, with another umask, zone, locale, home, job count
#     and clock, and compared with the first byte for byte.
# Exits non-zero on any failure. A failing check with windows keeps its programs' output, a
# screenshot and the window list in the failures folder printed first.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
root=$vexmire_root
bash "$root/scripts/setup.sh"

jobs=$build_jobs
rm -rf "$failures_dir"
export VEXMIRE_FAILURES_DIR=$failures_dir
echo "== What explains a failure is kept in $failures_dir"

stage "Release tests"
on_display release-tests ctest --test-dir "$root/build" --output-on-failure -j1

stage "Release artifacts"
source "$root/scripts/lib/release.sh"
install_missing "${release_packages[@]}"
wx=$(bash "$root/scripts/windows-wx.sh")
release="$root/build-release"
rm -rf "$release"
first="$release/first/vexmire-$release_version"
copy_source_tree "$first"
# The source tarball is made from the commit, where there is one.
tarball=
if command -v git >/dev/null && git -C "$root" rev-parse --verify -q HEAD >/dev/null; then
  tarball=vexmire-$release_version.tar.gz
fi
bash "$root/scripts/lib/build-release.sh" "$first" "$release/first/dist" "$wx" \
  ${tarball:+"$release/first/dist/$tarball"}

stage "Debian package"
VEXMIRE_RELEASE_DIR="$release/first/dist" VEXMIRE_RELEASE_TREE="$first" \
  bash "$root/scripts/package-test.sh"

stage "Sanitizer build and tests"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DVEXMIRE_SANITIZE=ON -DVEXMIRE_FUZZ=ON -DVEXMIRE_BENCH=OFF >/dev/null
cmake --build "$root/build-asan" -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:handle_abort=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
on_display sanitizer-tests ctest --test-dir "$root/build-asan" --output-on-failure -j1

stage "Soaks: random keys, clicks, resizes and commands on both programs"
bash "$root/scripts/soak.sh" --no-build --steps 4000 --seed 1
bash "$root/scripts/soak.sh" --no-build --steps 4000 --seed fresh

stage "Fuzzing the archive reader"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$root"/fuzz/corpus/* "$corpus"/
"$root/build-asan/fuzz/archive_fuzzer" -max_total_time=60 -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$corpus"

stage "Windows: cross build, tests under Wine, installer"
bash "$root/scripts/windows.sh"

stage "Release artifacts again, built elsewhere, compared"
# Another path and depth, umask, zone (UTC+14), locale, home, job count and clock (three
# days on): what the builds must not depend on.
second="$release/second/deeper/vexmire-$release_version"
copy_source_tree "$second"
mkdir -p "$release/second/home"
other_locale=C
if locale -a | grep -i -x 'fr_FR\.utf-\?8' >/dev/null; then
  other_locale=fr_FR.UTF-8
elif [ "${LC_ALL:-${LANG:-C}}" = C ]; then
  other_locale=C.UTF-8
fi
(
  umask 002
  HOME="$release/second/home" TZ=Etc/GMT-14 LC_ALL=$other_locale LANG=$other_locale \
    VEXMIRE_JOBS=$((jobs > 2 ? 2 : jobs + 1)) faketime -f +3d \
    bash "$root/scripts/lib/build-release.sh" "$second" "$release/second/dist" "$wx" \
    ${tarball:+"$release/second/dist/$tarball"}
)
compare_artifacts "$release/first/dist" "$release/second/dist" ||
  fail "two builds of the release artifacts differ"
ls "$release/first/dist"

echo "== All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
