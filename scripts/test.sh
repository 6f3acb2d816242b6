#!/usr/bin/env bash
# Sets up and builds, then runs the whole test suite headless under Xvfb:
#  1. the Release build's tests;
#  2. the Debian package built from it, checked, installed, run and removed
#     (scripts/package-test.sh);
#  3. every test again, built with clang's AddressSanitizer and UndefinedBehaviorSanitizer;
#  4. the soaks of the game and the editor in the sanitizer build, a fixed seed and a fresh
#     one, for a bounded number of steps;
#  5. the archive reader's fuzzer for a bounded time;
#  6. the Windows leg: the programs and their tests cross-built, the tests run under Wine,
#     the installer and zip made, installed, run and uninstalled (scripts/windows.sh).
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

stage "Debian package"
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

echo "== All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
