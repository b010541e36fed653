#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the minimal Qt for Windows that Zornita needs from Debian's own qt6-base source, once,
# into a cache outside the source tree, and prints the cached prefix on its last line.
# The cache is keyed by Qt's version, the configure options, the patches, the toolchain file and
# the compiler, so any change to them builds a new prefix and an unchanged one is reused.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita), JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
. "$here/../qt/source.sh"
jobs="${JOBS:-2}"
toolchain="$here/mingw-w64-x86_64.cmake"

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
    -DFEATURE_icu=OFF
    -DFEATURE_pkg_config=OFF
    # Debian's +dfsg source has no wintab.h.
    -DFEATURE_tabletevent=OFF
    # The offscreen platform plugin, which the window tests use, needs FreeType on Windows.
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    # Direct2D itself must stay on, or the windows platform plugin fails to link.
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_testlib=ON
    "${qt_unused_features[@]}"
)
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n1)"

build_qt() {
    local prefix=$1 work=$2 src
    src=$(qt_source "$work")
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$work/configure.log"
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
    cmake --install "$work/build" >"$work/install.log"
}

{
    echo "$qt_version"
    echo "$compiler"
    printf '%s\n' "${options[@]}"
    key_text "$toolchain"
    qt_patches_text
} | cached_build "qt-windows-$qt_upstream" build_qt
