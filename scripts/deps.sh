#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Installs the Debian 12 packages that building, playing and testing Zornita need, when missing.
# Usage: scripts/deps.sh build|test
set -euo pipefail
. "$(dirname "$0")/lib.sh"

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev fonts-dejavu-core)
if [ "${1:-build}" = test ]; then
    packages+=(googletest libgtest-dev libbenchmark-dev xvfb xauth x11-utils imagemagick)
    packages+=(python3-pyatspi at-spi2-core dbus-daemon dbus-bin orca)
    packages+=(python3-xlib xdotool) # bench/measure.sh
fi
need_packages "${packages[@]}"
