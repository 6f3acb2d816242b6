# Helpers that the scripts share; sourced by them, never run on its own. Before sourcing, a
# script may set `check_name` (how `fail` names it).

vexmire_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The scripts run with pipefail. A reader that leaves before the end of its input (grep -q,
# head) makes the writer fail on the closed pipe, when it writes after that, and so fails
# the pipeline by chance: readers in a pipeline read to the end (grep >/dev/null, sed -n 1p).

fail() {
  echo "${check_name:-vexmire}: $*" >&2
  exit 1
}

# stage NAME: starts a stage of a script, with the time the script has taken so far, which
# shows where a slow run spends it.
stage() {
  echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"
}

# How many compile jobs a build runs: all processors, unless VEXMIRE_JOBS says fewer (for a
# machine that builds several trees at once).
build_jobs=${VEXMIRE_JOBS:-$(nproc)}

# Root runs apt-get itself; anyone else through sudo.
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# install_missing PACKAGE...: installs those of the Debian packages that are not installed.
install_missing() {
  local package missing=()
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep "install ok installed" >/dev/null; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing missing packages: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
  fi
}

# The virtual display every check with windows runs on, and the X backend GTK must use there.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
export GDK_BACKEND=x11

# How long a check waits for something that must happen (a window, a file, a process to
# end): generous, because a loaded machine is slow, and a condition that holds ends the
# wait at once.
wait_bound=120

# wait_until COMMAND...: runs the command until it succeeds, for up to wait_bound seconds.
wait_until() {
  local end=$((SECONDS + wait_bound))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

window_shown() {
  xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# wait_for_window PATTERN: waits until a shown window's title matches the regular expression.
wait_for_window() {
  wait_until window_shown "$1"
}

# shown_window PATTERN: prints the first shown window whose title matches.
shown_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | sed -n 1p
}

# shown_windows_of CLASS: prints how many windows of that X class (a pattern) are shown. Wine
# names the class after the program, and an open menu is one window more.
shown_windows_of() {
  xdotool search --onlyvisible --class "$1" 2>/dev/null | wc -l
}

# Where a failing check keeps what explains it (its programs' output, a screenshot of its
# display, the window list). The test command prints it.
failures_dir=${VEXMIRE_FAILURES_DIR:-$vexmire_root/build/failures}

# on_display NAME COMMAND...: runs the command on a virtual display of its own. Its output,
# and whatever it puts into the folder $VEXMIRE_KEEP (logs of the programs it starts),
# are kept with a screenshot and the window list when it fails.
on_display() {
  local name=$1
  shift
  "${xvfb[@]}" bash "$vexmire_root/scripts/lib/on-display.sh" "$name" "$@"
}

# on_large_display NAME COMMAND...: on_display on a screen with room for the programs' main
# windows at 192 DPI, 1600 x 1200: Wine keeps a window within the screen.
on_large_display() {
  local xvfb=(xvfb-run -a -s "-screen 0 2048x1600x24")
  on_display "$@"
}

# Wine: the 64-bit loader and server, out of the search path, as Debian installs them.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
# Wine's channels that show a crash or a failed assertion (the exceptions raised, the
# program's own debug output), for the run of a program under test; everything else runs
# with Wine quiet.
wine_debug_channels="err+all,fixme-all,warn+seh,+debugstr"

# new_wine_prefix FOLDER: makes a fresh Wine prefix there and uses it from now on. Mono
# and Gecko are never asked for: none of the programs needs them, and their installers
# would wait for an answer. A program that crashes writes Wine's report to its standard
# error instead of showing the crash dialog, which nobody would answer either. Wine links
# the user's Documents, Desktop and the like to the Unix home folder; plain folders take
# their place, so that what the programs write there stays in the prefix and every prefix
# starts with them empty, as a new Windows user does.
new_wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  timeout -k 10 300 "$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot cannot make a Wine prefix"
  local folder
  for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
    if [ -L "$folder" ]; then
      rm "$folder" && mkdir "$folder"
    fi
  done
  timeout -k 10 120 "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
    /t REG_DWORD /d 0 /f >/dev/null 2>&1 || fail "Wine's crash dialog cannot be turned off"
  "$wineserver" -w
}

# Wine leaves the windows of the current prefix to no window manager but itself, as Windows
# does. Xvfb has none: Wine's managed windows wait up to 2 s for one to answer each time
# they are shown or hidden, and leave their caption and frame to it, so the X window holds
# only the rest.
wine_unmanaged_windows() {
  timeout -k 10 120 "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ \
    /d N /f >/dev/null 2>&1 || fail "Wine's windows stay managed"
}

# The first program with a window in a new Wine session races Wine's own desktop
# (explorer.exe): when the desktop is not up in time, as on a loaded machine, Wine leaves
# that program without its display driver ("no driver could be loaded"), and its windows
# never show. So a check starts the session's desktop on its display and waits until the
# desktop's windows are there before it starts the program under test.
wine_desktop_up() {
  xdotool search --class '^explorer\.exe$' >/dev/null 2>&1
}
start_wine_desktop() {
  timeout -k 10 120 "$wine" rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 || true
  wait_until wine_desktop_up || fail "Wine's desktop does not start on the display"
}

# Ends every process of the current Wine prefix.
end_wine() {
  "$wineserver" -k 2>/dev/null || true
}

# wine_reg_value KEY [NAME]: prints the registry value NAME of KEY (its default value
# without NAME) in the current Wine prefix, as reg query shows it (a DWORD as 0x...). A
# query that fails prints nothing here and says why on standard error, so that the caller's
# check of the value fails with its own message instead of the script ending unexplained.
wine_reg_value() {
  local which=(/ve) output status=0
  [ $# -lt 2 ] || which=(/v "$2")
  output=$(timeout -k 10 120 "$wine" reg query "$1" "${which[@]}" 2>&1) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine reg query $1 ${which[*]} ended with status $status: $output" >&2
    return 0
  fi
  printf '%s\n' "$output" | tr -d '\r' | sed -n 's/.*REG_[A-Z_]*[[:space:]]*//p' | sed -n 1p
}

# find_in_prefix FIND_ARGUMENTS...: find under the current Wine prefix's drive C. Files come
# and go there while a check looks (an installer's temporary files, a running program's),
# and find's complaint about one that went must not end the check: only what it finds counts.
find_in_prefix() {
  find "$WINEPREFIX/drive_c" "$@" 2>/dev/null || true
}
