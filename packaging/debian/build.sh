#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the Debian package as a packager would: a Release build of the game alone, without the
# tests, compiled and linked with Debian's hardening flags from dpkg-buildflags, packed by
# cpack -G DEB. Fails when the build without tests looked for GoogleTest or Google Benchmark.
# tests/acceptance/debian/check-deb.sh checks the package (ctest --preset debian-acceptance).
# Usage: packaging/debian/build.sh [build directory, default build/deb]
# Leaves <build directory>/zornita_<version>-1_<arch>.deb and prints its path last.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib.sh
build=${1:-build/deb}

scripts/deps.sh build
need_packages dpkg-dev file

# The flags that Debian builds its own packages with (fortified functions, stack protector,
# read-only relocations and immediate binding).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
if grep -qE '^(GTEST_[A-Z_]+|GTest_DIR|benchmark_DIR):' "$build/CMakeCache.txt"; then
    echo "packaging/debian/build.sh: the build without tests looked for GoogleTest or Google Benchmark" >&2
    exit 1
fi
cmake --build "$build" --parallel 2
rm -f "$build"/zornita_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zornita_*.deb
