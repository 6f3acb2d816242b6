#!/usr/bin/env bash
# Builds the release artifacts from a source tree into a folder, in a process of its own,
# which the test command starts in another environment (clock, zone, locale, umask).
# Usage: build-release.sh TREE OUT WX [TARBALL]; with TARBALL, the source tarball of the
# committed tree is written there too.
set -euo pipefail
check_name="release build"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/release.sh"
build_release_artifacts "$1" "$2" "$3"
if [ $# -ge 4 ]; then
  source_tarball "$4"
fi
