#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Runs a Windows program under Wine as ctest would run it on Windows. The windows CMake preset
# names it as CMAKE_CROSSCOMPILING_EMULATOR, so every test of the cross build comes through here.
# The Wine prefix is $WINEPREFIX (the windows test presets name build/windows/wine), made as
# wine-prefix.sh makes it when it is missing, and left as it is when it is there; a wineserver is
# kept warm for it between programs. Programs that open windows on the real `windows` platform
# need an X display in $DISPLAY (a private one: xvfb-run -a -s '-screen 0 1280x1024x24' ctest ...).
# Usage: wine.sh [--dlls=DIR[;DIR...]] PROGRAM.exe [ARGUMENTS...]
#        wine.sh [--dlls=...] --prepare   makes the prefix and warms its server, runs nothing
#   --dlls                directories of DLLs the program loads (Qt's bin); the MinGW runtime's
#                         own directories are added
#   ZORNITA_WINE_START    /max or /min: start the program as a launcher asking for a maximised
#                         or minimised window does (Wine's `start`)
#   ZORNITA_WINE_TIMEOUT  seconds before the program is killed (default 600)
set -euo pipefail
. "$(dirname "$0")/wine-prefix.sh"

dlls=
case "${1:-}" in
--dlls=*)
    dlls=${1#--dlls=}
    shift
    ;;
esac
[ $# -gt 0 ] || { echo "usage: wine.sh [--dlls=DIRS] PROGRAM.exe|--prepare [ARGUMENTS...]" >&2; exit 2; }

mapfile -t dirs < <(wine_dll_folders "$dlls")
path=
for dir in "${dirs[@]}"; do
    path+="${path:+;}Z:$dir"
done
export WINEPATH="$path${WINEPATH:+;$WINEPATH}"

# Wine keeps the host's QT_* variables from Windows programs and hands WINEQT_* on as QT_*.
while IFS='=' read -r name _; do
    export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
# Qt Test and qDebug write only to the debugger when no console is attached.
export WINEQT_FORCE_STDERR_LOGGING=1
# Offscreen on Windows finds no fonts of its own: it gets them from WINEQT_QPA_FONTDIR, which,
# with the DLL folders, a Wine in a chroot must see; named before the prefix is made or warmed.
wine_binds "${dirs[@]}"

export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
# Seconds the warm wineserver outlives the last program: enough for the gaps between tests.
wine_prefix 30
[ "$1" != --prepare ] || exit 0
if [ -z "${DISPLAY:-}" ]; then
    echo "wine.sh: no X display (DISPLAY is not set): a window on the real windows platform cannot open; run ctest under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
fi

command=(wine)
case "${ZORNITA_WINE_START:-}" in
"") ;;
/max | /min) command+=(start /b /wait "$ZORNITA_WINE_START" /unix) ;;
*) echo "wine.sh: ZORNITA_WINE_START must be /max or /min" >&2; exit 2 ;;
esac

# Windows programs end their lines with CR LF; CMake reads GoogleTest's list of tests line by line.
timeout --kill-after=10 "${ZORNITA_WINE_TIMEOUT:-600}" "${command[@]}" "$@" | sed -u 's/\r$//'
