#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Starts the game under a private Xvfb and saves a PNG screenshot of its window.
# Usage: tools/screenshot.sh [game executable] [output.png] [scale factor]
set -euo pipefail

game=${1:-build/default/src/app/zornita}
out=${2:-docs/screenshot.png}
scale=${3:-1}

for tool in Xvfb xwininfo import; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (apt-get install xvfb x11-utils imagemagick)" >&2; exit 1; }
done

# Xvfb picks a free display itself and tells which.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
game_pid=
trap 'kill $game_pid "$xvfb" 2>/dev/null; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
display=:$(cat "$displayfile")

DISPLAY=$display QT_SCALE_FACTOR=$scale "$game" &
game_pid=$!

window=
for _ in $(seq 100); do
    window=$(xwininfo -display "$display" -root -tree 2>/dev/null | awk '/"Зорнита"/ { print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the game's window never appeared" >&2; exit 1; }
sleep 1 # let the first paint land
mkdir -p "$(dirname "$out")"
import -display "$display" -window "$window" "$out"
echo "saved $out"
