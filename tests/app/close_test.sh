#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Starts the game on a private Xvfb, closes its window as a window manager's close button does
# and checks that it ends with status 0. Skips (77) when Xvfb or python3-xlib is missing.
# Usage: close_test.sh GAME
set -euo pipefail
game=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
closer=$here/../../tools/close-window.py

command -v Xvfb >/dev/null || { echo "close_test: Xvfb is missing (apt-get install xvfb)"; exit 77; }
/usr/bin/python3 -c 'import Xlib' 2>/dev/null \
    || { echo "close_test: python3-xlib is missing (apt-get install python3-xlib)"; exit 77; }

start_xvfb

# In a sanitizer build, what the system's libraries keep until the end is not the game's leak.
export LSAN_OPTIONS="suppressions=$here/system-leaks.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
QT_QPA_PLATFORM=xcb "$game" &
game_pid=$!
at_exit '[ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null'
PYTHONPATH=$here/../../src/window /usr/bin/python3 "$closer" --show 15 --close 20
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "close_test: the game ended with status $status, not 0" >&2; exit 1; }
echo "close_test: the game's window closed and the game ended with status 0"
