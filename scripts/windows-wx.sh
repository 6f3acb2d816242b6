#!/usr/bin/env bash
# Builds wxWidgets 3.2 for Windows x64 (MSW, static) with MinGW-w64, from Debian's own
# source packages of the wx the Linux build uses and of libpng, and prints the folder it
# was installed into. The result is cached outside the clone under a key of its inputs:
# the wx and libpng source versions, the compiler's version and the configure lines.
# Set VEXMIRE_WX_CACHE to cache elsewhere (default ~/.cache/vexmire).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix

wx_version=$(dpkg-query -W -f='${Version}' libwxgtk3.2-dev)
png_source=libpng1.6/bookworm
png_version=$(apt-cache showsrc libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -V | sed -n 1p || true)

# The +dfsg source lacks wx's bundled image and compression libraries: zlib comes from
# libz-mingw-w64-dev and libpng from its own build below. What the programs do not use
# (XML, JPEG, TIFF, HTML, web and media controls, OpenGL) is left out.
png_configure=(--host=$host --disable-shared --enable-static)
wx_configure=(--host=$host --build=x86_64-linux-gnu --with-msw --disable-shared
              --enable-unicode --with-zlib=sys --with-libpng=sys --without-expat
              --without-libjpeg --without-libtiff --without-opengl --without-liblzma
              --disable-html --disable-webview --disable-mediactrl --disable-stc
              --disable-richtext --disable-ribbon --disable-propgrid --disable-aui
              --disable-xrc --disable-debugreport --enable-precomp-headers)

cache_root=${VEXMIRE_WX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexmire}

add_source_entries() {
  # A deb-src twin of each configured Debian suite, so that apt-get source finds them.
  if apt-cache showsrc wxwidgets3.2 2>/dev/null | grep '^Package:' >/dev/null && [ -n "$png_version" ]; then
    return
  fi
  local twin=/etc/apt/sources.list.d/vexmire-deb-src
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ "$file" = "$twin.sources" ] || ! grep -q 'debian\.org' "$file" && continue
    sed 's/^Types: deb$/Types: deb-src/' "$file"
    echo
  done | "${sudo_cmd[@]}" tee "$twin.sources" >/dev/null
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb [^#]*debian\.org' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      "${sudo_cmd[@]}" tee "$twin.list" >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  png_version=$(apt-cache showsrc libpng1.6 | sed -n 's/^Version: //p' | sort -V | sed -n 1p)
}

add_source_entries >&2

key_text=$(printf '%s\n' "wx $wx_version" "png $png_version" "$($CXX --version | sed -n 1p)" \
  "png: ${png_configure[*]}" "wx: ${wx_configure[*]}" "CFLAGS=-O2" "revision 1")
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache_root/wx-msw-$key

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "Building wxWidgets $wx_version for Windows into $prefix (1 to 4 minutes)" >&2
mkdir -p "$cache_root"
work=$(mktemp -d "$cache_root/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
# Both install into a staging copy of the final folder, which moves into place once whole.
staging=$work/stage
jobs=$build_jobs
{
  cd "$work"
  apt-get source -qq "wxwidgets3.2=$wx_version"
  apt-get source -qq "$png_source"

  cd "$work"/libpng1.6-*/
  CFLAGS=-O2 CPPFLAGS="-I/usr/$host/include" LDFLAGS="-L/usr/$host/lib" \
    ./configure "${png_configure[@]}" --prefix="$prefix" >/dev/null
  make -j"$jobs" >/dev/null
  make install DESTDIR="$staging" >/dev/null

  cd "$work"/wxwidgets3.2-*/
  mkdir build-msw
  cd build-msw
  CFLAGS=-O2 CXXFLAGS=-O2 CPPFLAGS="-I$staging$prefix/include -I/usr/$host/include" \
    LDFLAGS="-L$staging$prefix/lib -L/usr/$host/lib" \
    PKG_CONFIG_LIBDIR="$staging$prefix/lib/pkgconfig" \
    ../configure "${wx_configure[@]}" --prefix="$prefix" >/dev/null
  make -j"$jobs" >/dev/null
  make install DESTDIR="$staging" >/dev/null
  printf '%s\n' "$key_text" >"$staging$prefix/.complete"
} >&2

rm -rf "$prefix"
mv "$staging$prefix" "$prefix"
echo "$prefix"
