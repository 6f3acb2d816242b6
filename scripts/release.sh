#!/usr/bin/env bash
# Builds a release from the committed tree into dist/:
#  - vexmire-VERSION.tar.gz, the source tarball of the commit (scripts/lib/release.sh);
#  - from that tarball, unpacked in a folder of its own, the Debian packages
#    vexmire_VERSION_ARCH.deb and vexmire-dbgsym_VERSION_ARCH.deb, then the Windows
#    installer Vexmire-VERSION-win64.exe, the zip Vexmire-VERSION-win64.zip and the
#    programs' symbols Vexmire.exe.debug and Vexmire-leveleditor.exe.debug;
#  - SHA256SUMS of them all.
# Every file comes out the same from any clone, folder, time, zone, locale and umask (the
# test command checks that). Refuses to run while the tree has changes that are not
# committed, and names them.
set -euo pipefail
check_name=release
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/release.sh"
root=$vexmire_root

install_missing "${release_packages[@]}"
changes=$(git -C "$root" status --porcelain --untracked-files=normal)
if [ -n "$changes" ]; then
  fail "$root has changes that are not committed; commit or remove them first:
$changes"
fi

dist="$root/dist"
rm -rf "$dist"
mkdir "$dist"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stage "Source tarball"
tarball="vexmire-$release_version.tar.gz"
source_tarball "$dist/$tarball"
tar -xzf "$dist/$tarball" -C "$work"

stage "wxWidgets for Windows"
wx=$(bash "$root/scripts/windows-wx.sh")

stage "Debian packages, Windows installer, zip and symbols"
build_release_artifacts "$work/vexmire-$release_version" "$dist" "$wx"

(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "== The release of version $release_version is in $dist ($((SECONDS / 60)) min $((SECONDS % 60)) s):"
ls -l "$dist"
