#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Runs a Windows program under Wine as ctest would run it on Windows. The windows CMake preset
# names it as CMAKE_CROSSCOMPILING_EMULATOR, so every test of the cross build comes through here.
# Usage: wine.sh [--dlls=DIR[;DIR...]] PROGRAM.exe [ARGUMENTS...]
#   --dlls                directories of DLLs the program loads (Qt's bin); the MinGW runtime's
#                         own directories are added
#   ZORNITA_WINE_START    /max or /min: start the program as a launcher asking for a maximised
#                         or minimised window does (Wine's `start`)
#   ZORNITA_WINE_TIMEOUT  seconds before the program is killed (default 600)
set -euo pipefail

dlls=
case "${1:-}" in
--dlls=*)
    dlls=${1#--dlls=}
    shift
    ;;
esac
[ $# -gt 0 ] || { echo "usage: wine.sh [--dlls=DIRS] PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }

for dll in libstdc++-6.dll libwinpthread-1.dll; do
    found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    [ "$found" != "$dll" ] && dlls+=";$(realpath "$(dirname "$found")")"
done
path=
IFS=';' read -ra dirs <<<"$dlls"
for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && path+="${path:+;}Z:$dir"
done
export WINEPATH="$path${WINEPATH:+;$WINEPATH}"

# Wine keeps the host's QT_* variables from Windows programs and hands WINEQT_* on as QT_*.
while IFS='=' read -r name _; do
    export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Za-z0-9_]*=' || true)
# Qt Test and qDebug write only to the debugger when no console is attached.
export WINEQT_FORCE_STDERR_LOGGING=1
# Offscreen on Windows finds no fonts of its own.
export WINEQT_QPA_FONTDIR="${WINEQT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}"
export WINEDEBUG="${WINEDEBUG:--all}"
# What the program reads from the host, for a Wine in a chroot (wine10-bin): the fonts, and each
# DLL folder with its parent (Qt finds its plugins beside its bin).
binds=${WINEQT_QPA_FONTDIR#Z:}
for dir in "${dirs[@]}"; do
    [ -n "$dir" ] && binds+=":$(dirname "$dir")"
done
export ZORNITA_WINE10_BINDS="$binds${ZORNITA_WINE10_BINDS:+:$ZORNITA_WINE10_BINDS}"

command=(wine)
case "${ZORNITA_WINE_START:-}" in
"") ;;
/max | /min) command+=(start /b /wait "$ZORNITA_WINE_START" /unix) ;;
*) echo "wine.sh: ZORNITA_WINE_START must be /max or /min" >&2; exit 2 ;;
esac

# Windows programs end their lines with CR LF; CMake reads GoogleTest's list of tests line by line.
timeout --kill-after=10 "${ZORNITA_WINE_TIMEOUT:-600}" "${command[@]}" "$@" | sed -u 's/\r$//'
