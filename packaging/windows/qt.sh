#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the minimal Qt for Windows that Zornita needs from Debian's own qt6-base source, once,
# into a cache outside the source tree, and prints the cached prefix on its last line.
# The cache is keyed by Qt's version, the configure options, the toolchain file and the
# compiler, so any change to them builds a new prefix and an unchanged one is reused.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita), JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache_root="${ZORNITA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zornita}"
jobs="${JOBS:-2}"
toolchain="$here/mingw-w64-x86_64.cmake"

# Debian's host Qt supplies moc, rcc and uic; the cross-built Qt must be the same version.
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev)"
upstream="${qt_version%%+*}"

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_pkg_config=OFF
    # Debian's +dfsg source has no wintab.h.
    -DFEATURE_tabletevent=OFF
    # The offscreen platform plugin, which the window tests use, needs FreeType on Windows.
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    # Direct2D itself must stay on, or the windows platform plugin fails to link.
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_testlib=ON
)
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n1)"
key="$( { echo "$qt_version"; echo "$compiler"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } \
    | sha256sum | cut -c1-16)"
prefix="$cache_root/qt-windows-$upstream-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache_root/build-qt-windows-$upstream-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"

# apt-get source needs a deb-src entry: mirror the system's own deb entries.
if ! grep -rqs '^\(Types:.*\)\?deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            >/etc/apt/sources.list.d/zornita-deb-src.sources
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/zornita-deb-src.list
    fi
    apt-get update -qq
fi
(cd "$work" && apt-get source -qq qt6-base="$qt_version" >/dev/null)
src="$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)"

cmake -S "$src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >"$work/configure.log"
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
cmake --install "$work/build" >"$work/install.log"

touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
