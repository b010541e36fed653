#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds GoogleTest for 64-bit Windows from the sources that Debian's googletest package ships,
# once, into a cache outside the source tree, and prints the cached prefix on its last line.
# The cache is keyed like Qt's: GoogleTest's version, the options, the toolchain file and the
# compiler. Environment: ZORNITA_CACHE (default ~/.cache/zornita), JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
jobs="${JOBS:-2}"
toolchain="$here/mingw-w64-x86_64.cmake"

version="$(dpkg-query -W -f='${Version}' googletest)"
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DBUILD_GMOCK=OFF
)
compiler="$(x86_64-w64-mingw32-g++-posix --version | head -n1)"

build_googletest() {
    local prefix=$1 work=$2
    cmake -S /usr/src/googletest -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$work/configure.log"
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
    cmake --install "$work/build" >"$work/install.log"
}

{
    echo "$version"
    echo "$compiler"
    printf '%s\n' "${options[@]}"
    key_text "$toolchain"
} | cached_build "googletest-windows-${version%%-*}" build_googletest
