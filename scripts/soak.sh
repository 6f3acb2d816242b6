#!/usr/bin/env bash
# Runs the game's and the editor's soak side by side, in the sanitizer build, headless under
# Xvfb: each drives its real window with random keys, clicks, resizes, menu commands and
# dialog answers drawn from a seeded generator, and checks after every step what the
# program always promises.
#
#   bash scripts/soak.sh [--minutes M | --seconds S | --steps N] [--seed N | --seed fresh]
#                        [--only game|editor] [--no-build]
#
# Default: one minute each with a fresh seed. The same seed replays the same run step for
# step. Each soak's log lies in build-asan/soak/ and names every step; a failure prints its
# seed and step. A fault that the toolkit reports on its own (GTK's criticals, pixman's
# "*** BUG ***") fails the run as well, shown after the step that caused it.
# A failing soak also keeps its log, a screenshot and the window list in the failures
# folder. Exits non-zero when a soak fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
root=$vexmire_root

limit=(--minutes 1)
seed=fresh
soaks=(game editor)
build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes | --seconds | --steps) limit=("$1" "$2"); shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --only) soaks=("$2"); shift 2 ;;
    --no-build) build=0; shift ;;
    *) echo "usage: $0 [--minutes M | --seconds S | --steps N] [--seed N|fresh]" \
         "[--only game|editor] [--no-build]" >&2; exit 2 ;;
  esac
done
if [ "$seed" = fresh ]; then
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
fi

out="$root/build-asan"
if [ "$build" = 1 ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Debug \
    -DVEXMIRE_SANITIZE=ON -DVEXMIRE_FUZZ=ON -DVEXMIRE_BENCH=OFF >/dev/null
  cmake --build "$out" -j"$build_jobs" --target game_soak editor_soak
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:handle_abort=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

pids=()
logs=()
server=70
for soak in "${soaks[@]}"; do
  log="$out/soak/$soak-seed$seed.log"
  logs+=("$log")
  echo "== $soak soak, seed $seed, ${limit[*]}: log in $log"
  # Separate display numbers, so that the two servers do not race for the same one.
  "${xvfb[@]}" -n "$server" bash "$root/scripts/lib/on-display.sh" "$soak-soak-seed$seed" \
    "$out/soak/${soak}_soak" --seed "$seed" "${limit[@]}" --trace >"$log" 2>&1 &
  pids+=($!)
  server=$((server + 10))
done

toolkit='\*\*\* BUG \*\*\*|-CRITICAL \*\*'
status=0
for i in "${!pids[@]}"; do
  log=${logs[$i]}
  if ! wait "${pids[$i]}"; then
    status=1
    echo "== ${soaks[$i]} soak FAILED (seed $seed); the end of its log:"
    tail -n 150 "$log"
  elif grep -a -q -E "$toolkit" "$log"; then
    status=1
    echo "== ${soaks[$i]} soak: the toolkit reported a fault (seed $seed), after these steps:"
    grep -a -n -B4 -A2 -E "$toolkit" "$log" | sed -n 1,60p
  else
    sed -n '/soak reached/,$p' "$log"
  fi
done
exit $status
