#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Starts the game under a private Xvfb and saves a PNG screenshot of its window.
# Usage: tools/screenshot.sh [game executable] [output.png] [scale factor]
set -euo pipefail
. "$(dirname "$0")/../scripts/lib.sh"

game=${1:-build/default/src/app/zornita}
out=${2:-docs/screenshot.png}
scale=${3:-1}

need_packages xvfb x11-utils imagemagick
start_xvfb 1920x1200x24

QT_SCALE_FACTOR=$scale "$game" &
game_pid=$!
at_exit "kill $game_pid 2>/dev/null"

title=$(/usr/bin/python3 -B "$(dirname "$0")/../src/window/windowresource.py" title)
window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk -v title="\"$title\"" 'index($0, title) { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the game's window never appeared" >&2; exit 1; }
sleep 1 # let the first paint land
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "saved $out"
