#!/usr/bin/env bash
# Part of windows-install-test.sh, run on a display of its own (on_display): while the
# installed game or editor runs, the installer of the next version (silent, and shown,
# where it says so before its first page) and the uninstaller refuse and change nothing:
# the files, the Apps entry with its version and the shortcuts stay as they were. The programs' output, with Wine's report of a crash or a
# failed assertion, goes to PROGRAM.log among the files kept on failure.
# Usage: windows-running-check.sh PROGRAM_FOLDER NEXT_INSTALLER VERSION
set -euo pipefail
check_name="Windows install test"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
program_files=$1
next_installer=$2
version=$3
keep=${VEXMIRE_KEEP:-$(mktemp -d)}
apps='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexmire'
windows_folder=$("$wine" winepath -w "$program_files" 2>/dev/null | tr -d '\r')

# What a refused run must leave as it was: every installed file with its time and size, the
# shortcuts, and the version under Apps.
installed_state() {
  {
    find "$program_files" -type f -printf '%p %T@ %s\n'
    find_in_prefix -path '*Start Menu/Programs/Vexmire/*' -printf '%p %T@ %s\n'
  } | sort
  wine_reg_value "$apps" DisplayVersion
}
before=$(installed_state)
grep -F "$program_files/Vexmire.exe " <<<"$before" >/dev/null && [ "${before##*$'\n'}" = "$version" ] ||
  fail "the installed version $version is not complete before the check: $before"
untouched() {
  local after
  after=$(installed_state)
  [ "$after" = "$before" ] ||
    fail "$1 changed the installation while a program ran: $(diff <(echo "$before") <(echo "$after"))"
}

for program in 'Vexmire.exe:^Vexmire$' 'Vexmire-leveleditor.exe:^Leveleditor for '; do
  name=${program%%:*}
  start_wine_desktop
  (cd "$program_files" && WINEDEBUG=$wine_debug_channels "$wine" "$program_files/$name" \
    >"$keep/$name.log" 2>&1) &
  wait_for_window "${program#*:}" || fail "the installed $name shows no window"
  timeout -k 10 300 "$wine" "$next_installer" /S >/dev/null 2>&1 || true
  untouched "the next version's installer"
  # _?= runs the uninstaller in place, so that its end is the end of the run.
  timeout -k 10 300 "$wine" "$program_files/Uninstall.exe" /S "_?=$windows_folder" >/dev/null 2>&1 || true
  untouched "the uninstaller"
  # Shown, the installer says so before its first page, and OK ends it.
  "$wine" "$next_installer" >/dev/null 2>&1 &
  shown_installer=$!
  wait_for_window '^Vexmire Setup$' || fail "the installer shows no window"
  xdotool key --window "$(shown_window '^Vexmire Setup$')" Return
  installer_ended() {
    ! kill -0 "$shown_installer" 2>/dev/null
  }
  wait_until installer_ended || fail "the shown installer goes on while $name runs"
  untouched "the shown installer"
  end_wine
  wait
done
