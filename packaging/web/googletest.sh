#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds GoogleTest for WebAssembly from the sources that Debian's googletest package ships, with
# Debian's Emscripten, once, into a cache outside the source tree, and prints the cached prefix
# on its last line. Keyed by GoogleTest's version, the options and Emscripten's version.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita), JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
jobs="${JOBS:-2}"

version="$(dpkg-query -W -f='${Version}' googletest)"
options=(
    -DCMAKE_BUILD_TYPE=MinSizeRel
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_GMOCK=OFF
    # The rules tests expect the rules' exceptions to reach them.
    -DCMAKE_CXX_FLAGS=-fexceptions
)

build_googletest() {
    local prefix=$1 work=$2
    cmake -S /usr/src/googletest -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$work/configure.log"
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
    cmake --install "$work/build" >"$work/install.log"
}

emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"
# emcc's JavaScript needs Debian's node modules (acorn) when node is not Debian's own.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
{
    echo "$version"
    echo "$emscripten_version"
    printf '%s\n' "${options[@]}"
} | cached_build "googletest-wasm-${version%%-*}" build_googletest
