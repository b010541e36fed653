#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds Zornita and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zornita: no display to open the window on; set DISPLAY, or run this under xvfb-run." >&2
    exit 1
fi
cmake --preset default >/dev/null
cmake --build --preset default --target zornita
exec build/default/src/app/zornita
