#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the minimal static Qt for WebAssembly that Zornita needs from Debian's own qt6-base
# source and Debian's Emscripten, once, into a cache outside the source tree, and prints the
# cached prefix on its last line. Keyed like Qt for Windows: Qt's version, the options, the
# patches and Emscripten's version. Environment: ZORNITA_CACHE (default ~/.cache/zornita),
# JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
. "$here/../qt/source.sh"
. "$here/emsdk.sh"
jobs="${JOBS:-2}"

options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Modal boxes run an event loop of their own, which a page can only do through asyncify.
    -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    -DFEATURE_optimize_size=ON
    -DFEATURE_testlib=OFF
    "${qt_unused_features[@]}"
)

build_qt() {
    local prefix=$1 work=$2 src started
    src=$(qt_source "$work")
    started=$SECONDS
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$work/configure.log"
    echo "qt.sh: configure $((SECONDS - started)) s"
    started=$SECONDS
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
    echo "qt.sh: build $((SECONDS - started)) s"
    cmake --install "$work/build" >"$work/install.log"
}

use_emsdk
{
    echo "$qt_version"
    echo "$emscripten_version"
    printf '%s\n' "${options[@]}"
    qt_patches_text
} | cached_build "qt-wasm-$qt_upstream" build_qt
