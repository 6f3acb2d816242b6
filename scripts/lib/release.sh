# Building the release artifacts, shared by scripts/release.sh, the package test and the
# test command (which builds them twice and compares them). Sourced after common.sh.

# The Debian packages that building the artifacts needs, the wx build for Windows among
# them (scripts/windows-wx.sh builds it from Debian's sources, with zlib for MinGW).
release_packages=(git cpio python3 dpkg-dev debhelper cmake make g++ libwxgtk3.2-dev
                  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis)

release_version=$(dpkg-parsechangelog -l "$vexmire_root/packaging/changelog" -S Version)

# copy_source_tree DEST: copies the sources of this tree into DEST (made): in a git tree the
# files git tracks and the new ones it does not ignore, as they are now; without git
# (an unpacked tarball) everything but build output.
copy_source_tree() {
  local dest=$1
  mkdir -p "$dest"
  if command -v git >/dev/null && git -C "$vexmire_root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$vexmire_root" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do
        # A file deleted but not yet committed is still listed.
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
      done | cpio --null -pdm --quiet "$dest")
  else
    (cd "$vexmire_root" && find . -mindepth 1 -maxdepth 1 ! -name 'build*' ! -name dist \
      ! -name 'obj-*' -exec cp -a -t "$dest" {} +)
  fi
}

# source_tarball OUT: writes the committed tree (HEAD) as OUT, vexmire-VERSION/ inside,
# every entry owned by root, writable by its owner only, with the time of the changelog's
# latest entry, and gzip's header without a name or time: the same bytes from every clone
# at any time.
source_tarball() {
  local epoch
  epoch=$(dpkg-parsechangelog -l "$vexmire_root/packaging/changelog" -S Timestamp)
  git -C "$vexmire_root" archive --format=tar --prefix="vexmire-$release_version/" HEAD |
    python3 -c '
import gzip, sys, tarfile
epoch, out = int(sys.argv[1]), sys.argv[2]
with tarfile.open(fileobj=sys.stdin.buffer, mode="r|") as source, open(out, "wb") as raw, \
     gzip.GzipFile(filename="", mode="wb", fileobj=raw, mtime=0) as packed, \
     tarfile.open(fileobj=packed, mode="w", format=tarfile.GNU_FORMAT) as tarball:
    for entry in source:
        entry.mtime = epoch
        entry.mode &= 0o755
        entry.uid = entry.gid = 0
        entry.uname = entry.gname = "root"
        tarball.addfile(entry, source.extractfile(entry) if entry.isfile() else None)
' "$epoch" "$1"
}

# build_debian_packages TREE OUT: builds vexmire and vexmire-dbgsym from the source tree
# TREE with dpkg-buildpackage (which writes beside TREE) and moves both into OUT.
build_debian_packages() {
  local tree=$1 out=$2
  mkdir -p "$out"
  (cd "$tree" && umask 022 && DEB_BUILD_OPTIONS="parallel=$build_jobs" \
    dpkg-buildpackage -b -us -uc >"$tree/../dpkg-buildpackage.log" 2>&1) ||
    { tail -n 40 "$tree/../dpkg-buildpackage.log" >&2; fail "dpkg-buildpackage fails in $tree"; }
  mv "$tree"/../vexmire_*.deb "$tree"/../vexmire-dbgsym_*.deb "$out"/
}

# debian_build_dir TREE: where dpkg-buildpackage built in TREE (its build tools serve the
# Windows build).
debian_build_dir() {
  echo "$1/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)"
}

# build_windows_artifacts TREE OUT WX: cross-builds the two programs from the source tree
# TREE (after build_debian_packages, whose build gives the build tools) with the wx for
# Windows in WX, and puts the installer, the zip and the programs' symbols into OUT.
build_windows_artifacts() {
  local tree=$1 out=$2 wx=$3 build="$1/build-win"
  mkdir -p "$out"
  (
    umask 022
    cmake -S "$tree" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/MinGW64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DwxWidgets_CONFIG_EXECUTABLE="$wx/bin/wx-config" \
      -DVEXMIRE_HOST_BUILD_DIR="$(debian_build_dir "$tree")" -DVEXMIRE_TESTS=OFF >/dev/null
    cmake --build "$build" -j"$build_jobs" >"$build.log" 2>&1 ||
      { tail -n 40 "$build.log" >&2; exit 1; }
    cd "$build" && cpack >/dev/null
  ) || fail "the Windows build fails in $tree"
  install -m 644 "$build/Vexmire-$release_version-win64.exe" "$build/Vexmire-$release_version-win64.zip" \
    "$build/bin/Vexmire.exe.debug" "$build/bin/Vexmire-leveleditor.exe.debug" "$out"/
}

# build_release_artifacts TREE OUT WX: the Debian packages, then the Windows installer, zip
# and symbols, from the source tree TREE into OUT.
build_release_artifacts() {
  build_debian_packages "$1" "$2"
  build_windows_artifacts "$1" "$2" "$3"
}

# compare_artifacts FIRST SECOND: succeeds when both folders hold the same files with the
# same bytes; otherwise prints what differs (with diffoscope where it is installed).
compare_artifacts() {
  local first=$1 second=$2 name differ=0
  if [ "$(cd "$first" && ls)" != "$(cd "$second" && ls)" ]; then
    echo "The builds made different files:"
    diff <(cd "$first" && ls) <(cd "$second" && ls) || true
    differ=1
  fi
  for name in $(cd "$first" && ls); do
    [ -f "$second/$name" ] || continue
    cmp -s "$first/$name" "$second/$name" && continue
    differ=1
    echo "-- $name differs between $first and $second"
    if command -v diffoscope >/dev/null; then
      timeout -k 10 600 diffoscope --no-progress "$first/$name" "$second/$name" 2>&1 | head -n 200 || true
    else
      cmp -l "$first/$name" "$second/$name" | head -n 20 || true
      echo "($(cmp -l "$first/$name" "$second/$name" | wc -l) bytes differ; diffoscope shows more)"
    fi
  done
  return "$differ"
}
