#!/usr/bin/env bash
# Builds the Debian packages as a release makes them (dpkg-buildpackage: vexmire and its
# debug symbols, vexmire-dbgsym) and proves them:
#  1. lintian accepts both without an error or a warning, desktop-file-validate,
#     appstreamcli and update-mime-database accept what the package holds, its icons have
#     their sizes, its programs are built with Debian's hardening and carry no .comment
#     section, and no folder of the build machine is named in the debug symbols;
#  2. as root, both are installed with apt, gdb finds the game's symbols through its
#     build-id, both installed programs are started under Xvfb (the game plays the
#     installed demo archive, the editor opens an archive from its command line and starts
#     the installed game with Test Level), and the desktop names the .sgc type. Without
#     root (or with VEXMIRE_PACKAGE_NO_INSTALL=1) the unpacked package is checked the same
#     way instead;
#  3. when installed, a desktop user (nobody, with Debian's search path for users and an
#     empty home) finds the game as the default application of archives and the editor
#     among their applications, and xdg-open on an archive starts the game playing it,
#     both the generic way and GNOME's (through GIO); started from the menu, the game and the
#     editor work in the user's game folder, which holds the bundled archive;
#  4. a package of a higher version, built from the same tree, upgrades the installed one
#     with apt, and after apt-get purge nothing of either version is left.
# Expects build/ to be built (scripts/setup.sh): its test programs drive the installed
# programs. The packages come from VEXMIRE_RELEASE_DIR, built there from the source tree
# VEXMIRE_RELEASE_TREE, when the test command gives them (scripts/lib/release.sh); without
# them this script builds its own. Exits non-zero on any failure; a failing check with
# windows keeps its programs' output, a screenshot and the window list in the failures
# folder.
set -euo pipefail
check_name="package test"
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/release.sh"
root=$vexmire_root
build="$root/build"

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vexmire vexmire-dbgsym >/dev/null || true
  fi
  # What the desktop user's failing checks kept.
  if [ -d "$work/failures" ] && [ -n "$(ls -A "$work/failures")" ]; then
    mkdir -p "$failures_dir"
    cp -r "$work/failures"/. "$failures_dir"/
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== The Debian packages"
if [ -n "${VEXMIRE_RELEASE_DIR:-}" ]; then
  packages=$VEXMIRE_RELEASE_DIR
  tree=$VEXMIRE_RELEASE_TREE
else
  packages="$work/packages"
  tree="$work/source/vexmire-$release_version"
  copy_source_tree "$tree"
  build_debian_packages "$tree" "$packages"
fi
deb=$(ls "$packages"/vexmire_*.deb)
dbgsym=$(ls "$packages"/vexmire-dbgsym_*.deb)
echo "$deb"
echo "$dbgsym"
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$release_version" ] || fail "the package version $version is not the changelog's"
[ "$(dpkg-deb -f "$dbgsym" Version)" = "$version" ] || fail "vexmire-dbgsym is not of version $version"
for metainfo in "$root"/packaging/*.metainfo.xml; do
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"
done
# The release packages are compressed with xz.
for package in "$deb" "$dbgsym"; do
  ar t "$package" | grep -x 'data.tar.xz' >/dev/null || fail "$package holds no data.tar.xz"
done

echo "== Checking the package"
lintian_status=0
lintian --fail-on error,warning --display-info "$deb" "$dbgsym" >"$work/lintian" 2>&1 || lintian_status=$?
grep -v "running with root privileges" "$work/lintian" || true
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors or warnings"
# Missing hardening is only information to lintian for some flags (fortify), a warning for
# others (bindnow); none of it may show.
! grep -E "^[EWI]: .*(hardening-|binary-has-unneeded-section)" "$work/lintian" ||
  fail "lintian reports missing hardening or unneeded sections"
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
# The fortified calls leave a trace in a program only where a buffer's size is known but
# not proven safe when compiling, which none of ours has: the flag is checked where the
# sources are compiled.
python3 - "$(debian_build_dir "$tree")/compile_commands.json" <<'PYTHON'
import json, sys
for entry in json.load(open(sys.argv[1])):
    words = entry["command"].split()
    for flag in ("-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-Wformat",
                 "-Werror=format-security"):
        if flag not in words:
            sys.exit("%s is compiled without %s" % (entry["file"], flag))
PYTHON
for program in "$unpacked"/usr/games/*; do
  # Stack protector, PIE, read-only relocations and immediate binding; Debian 12 builds
  # without control flow protection.
  hardening-check --quiet --nofortify --nocfprotection "$program" ||
    fail "$program lacks some of Debian's hardening"
  readelf -S -W "$program" >"$work/sections"
  ! grep -q ' \.comment ' "$work/sections" || fail "$program has a .comment section"
done
# The debug symbols name the sources relative to the build folder, which they do not name.
dpkg-deb -x "$dbgsym" "$work/dbgsym"
for symbols in $(find "$work/dbgsym/usr/lib/debug" -name '*.debug'); do
  readelf --debug-dump=info,line "$symbols" 2>/dev/null >"$work/dwarf"
  ! grep -F "$(realpath "$tree")" "$work/dwarf" >/dev/null ||
    fail "$symbols names the build folder $(realpath "$tree")"
done
desktop-file-validate "$unpacked"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml
xmllint --noout "$unpacked"/usr/share/mime/packages/vexmire.xml
mkdir -p "$work/mime/packages"
cp "$unpacked"/usr/share/mime/packages/vexmire.xml "$work/mime/packages/"
update-mime-database "$work/mime" 2>/dev/null
grep -qx "50:application/x-vexmire-archive:\*.sgc" "$work/mime/globs2" ||
  fail "the mime database does not map *.sgc to application/x-vexmire-archive"
grep -qx "application/x-vexmire-archive:application-x-vexmire-archive" "$work/mime/icons" ||
  fail "the mime database does not give the archive type its icon"
# Every icon the desktop entries and the file type name, at every size, as large as its
# folder says.
python3 - "$unpacked/usr/share/icons/hicolor" <<'PYTHON'
import struct, sys
theme = sys.argv[1]
names = [("apps", "org.vexmire.Vexmire"), ("apps", "org.vexmire.VexmireEditor"),
         ("mimetypes", "application-x-vexmire-archive")]
for size in (16, 24, 32, 48, 64, 128, 256):
    for context, name in names:
        path = "%s/%dx%d/%s/%s.png" % (theme, size, size, context, name)
        with open(path, "rb") as png:
            header = png.read(24)
        if header[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", header[16:24]) != (size, size):
            sys.exit("%s is not a %d x %d PNG picture" % (path, size, size))
PYTHON

if [ "$(id -u)" -eq 0 ] && [ "${VEXMIRE_PACKAGE_NO_INSTALL:-0}" != 1 ]; then
  echo "== Installing the package"
  # A copy left by an earlier run would keep apt from installing this build of the same
  # version.
  if dpkg -s vexmire >/dev/null 2>&1 || dpkg -s vexmire-dbgsym >/dev/null 2>&1; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vexmire vexmire-dbgsym >/dev/null
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" "$dbgsym" >/dev/null
  installed=yes
  dpkg -L vexmire vexmire-dbgsym >"$work/files"
  # gdb finds the symbols of the stripped program in vexmire-dbgsym through its build-id,
  # and with them the source line of main.
  build_id=$(readelf -n /usr/games/Vexmire | sed -n 's/^ *Build ID: *//p')
  [ -n "$build_id" ] || fail "/usr/games/Vexmire has no build-id"
  gdb -nx -batch -ex 'python print("\n".join(o.filename for o in gdb.objfiles()))' \
    -ex 'info line main' /usr/games/Vexmire >"$work/gdb" 2>&1 || true
  grep -x "/usr/lib/debug/\.build-id/${build_id:0:2}/${build_id:2}\.debug" "$work/gdb" >/dev/null &&
    grep -E '^Line [0-9]+ of "\./[^"]+" starts at address .* <main\(' "$work/gdb" >/dev/null ||
    fail "gdb finds no symbols of /usr/games/Vexmire through its build-id $build_id: $(cat "$work/gdb")"
  prefix=/usr
  data_dirs=/usr/share
else
  echo "== Not installing (not root, or VEXMIRE_PACKAGE_NO_INSTALL=1): checking the unpacked package"
  prefix="$unpacked/usr"
  update-mime-database "$unpacked/usr/share/mime" 2>/dev/null
  data_dirs="$unpacked/usr/share:/usr/share"
fi

echo "== Starting the installed programs"
# The test programs of the Release build drive the installed programs.
VEXMIRE_BIN_DIR="$prefix/games" VEXMIRE_DEMO_ARCHIVE="$prefix/share/games/vexmire/demo.sgc" \
  on_display installed-game "$build/tests/game_program_tests" --gtest_brief=1 \
  --gtest_filter='VexmireProgram.PlaysTheDemoArchive*' ||
  fail "the installed game does not play the demo archive"
VEXMIRE_BIN_DIR="$prefix/games" on_display installed-editor \
  "$build/tests/editor_game_start_tests" --gtest_brief=1 \
  --gtest_filter='GameStart.RealEditorProgram*' ||
  fail "the installed editor does not start the installed game"
cp "$prefix/share/games/vexmire/demo.sgc" "$work/x.sgc"
type=$(XDG_DATA_DIRS="$data_dirs" xdg-mime query filetype "$work/x.sgc")
[ "$type" = application/x-vexmire-archive ] || fail "xdg-mime names $type for a .sgc file"
if [ "$installed" = yes ]; then
  for page in vexmire vexmire-leveleditor; do
    man -w "$page" >/dev/null 2>&1 || fail "man finds no page $page"
  done
fi

if [ "$installed" = yes ]; then
  echo "== Opening an archive as a desktop user"
  # A user with Debian's search path for users (GIO and xdg-open only start programs found
  # on it), an empty home and no choices of their own: what the archive type opens with is
  # then only what the package makes it. Everything the user runs lies in their home.
  user_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
  home="$work/home"
  chmod 711 "$work"
  mkdir "$home" "$work/failures"
  chown nobody: "$work/failures"
  cp "$prefix/share/games/vexmire/demo.sgc" "$home/castle.sgc"
  cp "$build/tests/game_program_tests" "$build/tests/editor_game_start_tests" "$home/"
  chown -R nobody: "$home"
  as_user() {
    (cd "$home" && runuser -u nobody -- env -i HOME="$home" PATH="$user_path" GDK_BACKEND=x11 \
      VEXMIRE_FAILURES_DIR="$work/failures" "$@")
  }
  # A check of the user's that fails keeps what explains it, as on_display does.
  user_display=("${xvfb[@]}" bash "$vexmire_root/scripts/lib/on-display.sh")
  mime=$(as_user gio mime application/x-vexmire-archive) || fail "gio mime fails"
  echo "$mime"
  # The default on the first line, then every application registered for the type, one a
  # line, indented.
  [[ "${mime%%$'\n'*}" == *": org.vexmire.Vexmire.desktop" ]] ||
    fail "GIO does not name the game as the default application of archives"
  registered=$(echo "$mime" | sed -n '/^Registered applications:/,/^[^[:space:]]/{/^[[:space:]]/p}' |
    tr -d '[:blank:]' | sort | tr '\n' ' ')
  [ "$registered" = "org.vexmire.Vexmire.desktop org.vexmire.VexmireEditor.desktop " ] ||
    fail "GIO registers '$registered' for archives, not the game and the editor"
  default=$(as_user xdg-mime query default application/x-vexmire-archive) ||
    fail "xdg-mime query default fails"
  [ "$default" = org.vexmire.Vexmire.desktop ] || fail "xdg-mime names $default as the default of archives"
  # xdg-open on a desktop it does not know takes xdg-mime's default; on GNOME it runs
  # gio open, which takes GIO's. A GNOME session has a session bus: so does this one.
  as_user VEXMIRE_OPEN_COMMAND=xdg-open VEXMIRE_DEMO_ARCHIVE="$home/castle.sgc" \
    "${user_display[@]}" user-xdg-open "$home/game_program_tests" --gtest_brief=1 \
    --gtest_filter='VexmireProgram.PlaysTheDemoArchive*' ||
    fail "xdg-open on an archive does not start the game playing it"
  as_user XDG_CURRENT_DESKTOP=GNOME VEXMIRE_OPEN_COMMAND=xdg-open \
    VEXMIRE_DEMO_ARCHIVE="$home/castle.sgc" dbus-run-session -- \
    "${user_display[@]}" user-gnome-open "$home/game_program_tests" --gtest_brief=1 \
    --gtest_filter='VexmireProgram.PlaysTheDemoArchive*' ||
    fail "xdg-open on GNOME does not start the game playing an archive"

  # Started from the menu (in the home folder, with no archive), both programs work in the
  # user's game folder, which then holds the bundled archive; records and temp.sgc land
  # there, not loose in the home folder.
  for program in game_program_tests:VexmireProgram editor_game_start_tests:GameStart; do
    as_user VEXMIRE_BIN_DIR=/usr/games VEXMIRE_DEMO_ARCHIVE=/usr/share/games/vexmire/demo.sgc \
      "${user_display[@]}" "user-menu-start-${program%%:*}" "$home/${program%%:*}" --gtest_brief=1 \
      --gtest_filter="${program##*:}.*StartedInTheHomeFolder*" ||
      fail "${program%%:*}: a program started from the menu does not work in the user's game folder"
  done

  echo "== Upgrading to a higher version"
  # The same tree with a changelog entry of a higher version, built again without
  # cleaning: only the packaging runs.
  next_version="$version.1"
  changelog="$tree/packaging/changelog"
  cp "$changelog" "$work/changelog"
  epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
  maintainer=$(dpkg-parsechangelog -l "$changelog" -S Maintainer)
  {
    printf 'vexmire (%s) unstable; urgency=medium\n\n  * The next version, for the upgrade test.\n\n' "$next_version"
    printf ' -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "@$((epoch + 86400))")"
    cat "$work/changelog"
  } >"$changelog"
  next_status=0
  (cd "$tree" && umask 022 && dpkg-buildpackage -b -us -uc -nc >"$work/next.log" 2>&1) || next_status=$?
  cp "$work/changelog" "$changelog"
  [ "$next_status" -eq 0 ] || { tail -n 40 "$work/next.log" >&2; fail "the package of version $next_version cannot be built"; }
  mkdir "$work/next"
  mv "$tree"/../vexmire_*.deb "$tree"/../vexmire-dbgsym_*.deb "$work/next"/
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/next"/*.deb >/dev/null
  for package in vexmire vexmire-dbgsym; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}${Version}' "$package")
    [ "$status" = "ii $next_version" ] || fail "after the upgrade $package is '$status', not 'ii $next_version'"
  done
  zcat /usr/share/doc/vexmire/changelog.gz | sed -n 1p | grep -F "($next_version)" >/dev/null ||
    fail "the upgraded package's changelog does not start with $next_version"
  dpkg -L vexmire vexmire-dbgsym >"$work/next-files"
  # Of the old version's files, those the new one does not list are gone.
  while IFS= read -r path; do
    [ -e "$path" ] || continue
    [ -d "$path" ] && continue
    fail "$path of version $version is left after the upgrade"
  done < <(sort -u "$work/files" | comm -23 - <(sort -u "$work/next-files"))
  VEXMIRE_BIN_DIR=/usr/games VEXMIRE_DEMO_ARCHIVE=/usr/share/games/vexmire/demo.sgc \
    on_display upgraded-game "$build/tests/game_program_tests" --gtest_brief=1 \
    --gtest_filter='VexmireProgram.PlaysTheDemoArchive*' ||
    fail "the upgraded game does not play the demo archive"

  echo "== Removing the package"
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq vexmire vexmire-dbgsym >/dev/null
  installed=no
  # What is left of the listed paths may only be folders that other packages own, and the
  # root folder, which dpkg lists as "/.".
  while IFS= read -r path; do
    [ -e "$path" ] && [ "$path" != /. ] || continue
    [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    fail "$path is left after the package was removed"
  done < <(sort -u "$work/files" "$work/next-files")
  left=$(dpkg -l vexmire vexmire-dbgsym 2>/dev/null | sed -n 's/^\([a-z][a-z]\) *\(vexmire[^ ]*\).*/\1 \2/p' |
    grep -v '^un ' || true)
  [ -z "$left" ] || fail "dpkg -l still lists after the purge: $left"
  type=$(xdg-mime query filetype "$work/x.sgc")
  [ "$type" != application/x-vexmire-archive ] || fail "the .sgc type is still known after removal"
fi
echo "== Package test passed"
