#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Installs the NSIS installer silently (/S) under Wine, as school IT deploys software; checks
# that the game, its uninstaller, its Start-menu entry and its registration are in place; plays
# the installed game (play.py); uninstalls silently and checks that nothing is left behind.
# Usage: packaging/windows/check-installer.sh INSTALLER.exe
#        (under Wine on an X display, as build.sh runs it: WINEPREFIX and DISPLAY set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
drive_c="${WINEPREFIX:-$HOME/.wine}/drive_c"
install_dir="$drive_c/Program Files/Zornita"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zornita"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zornita'
vendor_key='HKLM\Software\The Zornita developers'

fail() {
    echo "check-installer: $*" >&2
    exit 1
}
query() { timeout 60 wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'; }
key_exists() { timeout 60 wine reg query "$1" >/dev/null 2>&1 </dev/null; }

[ ! -e "$install_dir" ] || fail "$install_dir is there before the install"
# Every file and folder of drive C: but the temporary ones, to compare after the uninstall.
files() { find "$drive_c" -path '*/Temp' -prune -o -path '*/temp' -prune -o -print | sort; }
before=$(files)
started=$SECONDS
timeout 120 wine "$installer" /S </dev/null
echo "check-installer: installed silently in $((SECONDS - started)) s"
for file in zornita.exe Uninstall.exe Qt6Widgets.dll platforms/qwindows.dll; do
    [ -f "$install_dir/$file" ] || fail "the install lacks $file"
done
[ -f "$start_menu/Zornita.lnk" ] || fail "no Start-menu entry in $start_menu"
registration=$(query "$uninstall_key")
for value in 'DisplayName +REG_SZ +Zornita$' 'DisplayIcon +REG_SZ +C:\\Program Files\\Zornita\\zornita.exe$' \
    'UninstallString +REG_SZ +"C:\\Program Files\\Zornita\\Uninstall.exe"$'; do
    grep -Eq "$value" <<<"$registration" || fail "the registration lacks $value: $registration"
done
echo "check-installer: the game, its uninstaller, Start-menu entry and registration are in place"

/usr/bin/python3 "$here/play.py" "$install_dir"

timeout 120 wine "$install_dir/Uninstall.exe" /S </dev/null
# The uninstaller hands over to a copy of itself in the temporary folder and returns at once:
# give the copy a minute to remove everything.
gone() {
    [ ! -e "$install_dir" ] && [ ! -e "$start_menu" ] && ! key_exists "$uninstall_key" \
        && ! key_exists "$vendor_key"
}
for _ in $(seq 60); do
    gone && break
    sleep 1
done
[ ! -e "$install_dir" ] || fail "the uninstall left $(find "$install_dir")"
[ ! -e "$start_menu" ] || fail "the uninstall left the Start-menu entry"
left=$(comm -13 <(echo "$before") <(files))
[ -z "$left" ] || fail "the uninstall left $left"
! key_exists "$uninstall_key" || fail "the uninstall left $uninstall_key"
! key_exists "$vendor_key" || fail "the uninstall left $vendor_key"
echo "check-installer: uninstalled silently, nothing left behind"
