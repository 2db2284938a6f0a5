#!/usr/bin/env bash
# SDL2, libpng and giflib for 64-bit Windows, cross-built with mingw-w64 from Debian's own source
# packages into a prefix of static libraries. Done once per build tree: a stamp names what was
# built, and a later call with the same versions does nothing.
#
#   build_deps.sh <toolchain file> <prefix>
set -euo pipefail

toolchain=$(realpath "$1")
prefix=$(realpath -m "$2")
stamp=$prefix/.built
packages=(libsdl2 libpng1.6 giflib)

# The stamp's first line is the list of packages built: a changed list builds them all again.
[ -f "$stamp" ] && [ "$(head -1 "$stamp")" = "${packages[*]}" ] && exit 0

work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$prefix"

# A private apt source list of the system's own archive, for deb-src, leaving the system's alone.
uri=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
keyring=$(sed -n 's/^Signed-By:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >"$work/apt/src.sources" <<SOURCES
Types: deb-src
URIs: ${uri:-http://deb.debian.org/debian}
Suites: ${suite:-bookworm}
Components: main
Signed-By: ${keyring:-/usr/share/keyrings/debian-archive-keyring.gpg}
SOURCES
apt_options=(-o APT::Sandbox::User=root -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt"
             -o "Dir::State::Lists=$work/apt/lists" -o Debug::NoLocking=1 -qq)
echo "Fetching the sources of ${packages[*]} from Debian"
apt-get "${apt_options[@]}" update
(cd "$work" && apt-get "${apt_options[@]}" source --download-only "${packages[@]}" >/dev/null)
for dsc in "$work"/*.dsc; do
  (cd "$work" && dpkg-source --no-check -x "$dsc" >/dev/null)
done

jobs=$(nproc 2>/dev/null || echo 2)
# build <source dir> <cmake options...>: configured, built and installed into the prefix.
build() {
  local source=$1
  shift
  cmake -S "$source" -B "$source/build" -G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$source.log" 2>&1 ||
    { cat "$source.log"; exit 1; }
  cmake --build "$source/build" -j "$jobs" >>"$source.log" 2>&1 || { tail -40 "$source.log"; exit 1; }
  cmake --install "$source/build" >>"$source.log" 2>&1 || { tail -40 "$source.log"; exit 1; }
}

echo "Cross-building SDL2"
build "$(ls -d "$work"/libsdl2-*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
echo "Cross-building libpng"
build "$(ls -d "$work"/libpng1.6-*/)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_USE_STATIC_LIBS=ON

echo "Cross-building giflib"
gif=$(ls -d "$work"/giflib-*/)
make -C "$gif" libgif.a CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar CFLAGS=-O2 \
  >"$work/giflib.log" 2>&1 || { tail -40 "$work/giflib.log"; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
cp "$gif/gif_lib.h" "$prefix/include/"
cp "$gif/libgif.a" "$prefix/lib/"

# Only static libraries in the prefix, so that the game's link cannot pick a DLL.
find "$prefix" -name '*.dll.a' -delete
find "$prefix" -name '*.dll' -delete
{ echo "${packages[*]}"; ls "$work"/*.dsc | xargs -n1 basename; } >"$stamp"
rm -rf "$work"
