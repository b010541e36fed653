#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Installs a Windows installer silently under Wine, as school IT deploys software: the NSIS
# installer with /S, the MSI with `msiexec /i … /qn`. Checks that the game, its Start-menu
# entry and its entry in "Apps & features" are in place; plays the installed game (play.py);
# uninstalls silently (the NSIS uninstaller with /S, `msiexec /x … /qn`) and checks that no
# file, Start-menu entry or registry key is left behind.
# With a second, newer MSI of the same game, installs that one over the first before the
# uninstall and checks that it replaced it: one entry, of the newer version (a major upgrade).
# With ZORNITA_SIGN_CAFILE set, also checks the signatures of the installed programs.
# Usage: tests/acceptance/windows/check-installer.sh INSTALLER.exe
#        tests/acceptance/windows/check-installer.sh PACKAGE.msi [NEWER.msi]
#        (under Wine on an X display, as build.sh runs it: WINEPREFIX and DISPLAY set)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "$1")
newer=${2:+$(realpath "$2")}
drive_c="${WINEPREFIX:-$HOME/.wine}/drive_c"
install_dir="$drive_c/Program Files/Zornita"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zornita"
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
vendor_key='HKLM\Software\The Zornita developers'

fail() {
    echo "check-installer: $*" >&2
    exit 1
}
say() { echo "check-installer: $*"; }
query() { timeout 60 wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'; }
key_exists() { timeout 60 wine reg query "$1" >/dev/null 2>&1 </dev/null; }
msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
# As school IT types them, in the package's folder.
msiexec() { (cd "$(dirname "$2")" && timeout 120 wine msiexec "$1" "$(basename "$2")" /qn </dev/null); }

case "$installer" in
*.msi)
    uninstall_key="$uninstall_keys\\$(msi_property "$installer" ProductCode)"
    version=$(msi_property "$installer" ProductVersion)
    # Wine's msiexec puts ProgramMenuFolder in the user's Start menu even per machine
    # (ALLUSERS=1), where Windows takes the one of all users.
    start_menu="$(echo "$drive_c"/users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs)/Zornita"
    ;;
*.exe)
    uninstall_key="$uninstall_keys\\Zornita"
    version=$(basename "$installer" | sed -n 's/^zornita-\(.*\)-win64\.exe$/\1/p')
    ;;
*) fail "$installer is neither an .exe nor an .msi" ;;
esac

# The entries in "Apps & features" that name the game.
entries() { query "$uninstall_keys" /s | grep -Ec '^ +DisplayName +REG_SZ +Zornita$' || true; }
check_registration() {
    local key=$1 version=$2 registration value
    registration=$(query "$key")
    for value in 'DisplayName +REG_SZ +Zornita$' 'Publisher +REG_SZ +The Zornita developers$' \
        "DisplayVersion +REG_SZ +$version$"; do
        grep -Eq "$value" <<<"$registration" || fail "$key lacks $value: $registration"
    done
    [ "$(entries)" -eq 1 ] || fail "$(entries) entries in Apps & features name Zornita"
}

[ ! -e "$install_dir" ] || fail "$install_dir is there before the install"
# Windows keeps its installer cache in this folder from the start; Wine makes it on the first
# msiexec, and it is no leftover of the game.
mkdir -p "$drive_c/windows/Installer"
# Every file and folder of drive C: but the temporary ones, to compare after the uninstall.
files() { find "$drive_c" -path '*/Temp' -prune -o -path '*/temp' -prune -o -print | sort; }
before=$(files)
started=$SECONDS
case "$installer" in
*.msi) msiexec /i "$installer" ;;
*) timeout 120 wine "$installer" /S '/D=C:\Program Files\Zornita' </dev/null ;;
esac
say "installed silently in $((SECONDS - started)) s"
for file in zornita.exe Qt6Widgets.dll platforms/qwindows.dll LICENSE.txt \
    THIRD-PARTY-NOTICES.txt; do
    [ -f "$install_dir/$file" ] || fail "the install lacks $file"
done
[ -f "$start_menu/Zornita.lnk" ] || fail "no Start-menu entry in $start_menu"
check_registration "$uninstall_key" "$version"
if [ "$installer" != "${installer%.exe}" ]; then
    for value in 'UninstallString +REG_SZ +"C:\\Program Files\\Zornita\\Uninstall.exe"$' \
        'DisplayIcon +REG_SZ +C:\\Program Files\\Zornita\\zornita.exe$'; do
        grep -Eq "$value" <<<"$(query "$uninstall_key")" || fail "$uninstall_key lacks $value"
    done
else
    # Windows shows the icon that ARPPRODUCTICON names (Wine writes no DisplayIcon for it):
    # msiexec keeps it with the product.
    icon=$(msi_property "$installer" ARPPRODUCTICON)
    [ -f "$drive_c/windows/Installer/$(msi_property "$installer" ProductCode)/$icon" ] \
        || fail "msiexec kept no icon $icon for Apps & features"
fi
say "the game, its Start-menu entry and its entry in Apps & features are in place"

if [ -n "${ZORNITA_SIGN_CAFILE:-}" ]; then
    programs=(zornita.exe)
    [ "$installer" = "${installer%.exe}" ] || programs+=(Uninstall.exe)
    for program in "${programs[@]}"; do
        osslsigncode verify -CAfile "$ZORNITA_SIGN_CAFILE" -in "$install_dir/$program" \
            >/dev/null || fail "the installed $program bears no valid signature"
    done
    say "the installed programs are signed"
fi

/usr/bin/python3 "$here/play.py" "$install_dir"

if [ -n "$newer" ]; then
    msiexec /i "$newer"
    newer_key="$uninstall_keys\\$(msi_property "$newer" ProductCode)"
    newer_version=$(msi_property "$newer" ProductVersion)
    ! key_exists "$uninstall_key" || fail "the upgrade left $uninstall_key"
    check_registration "$newer_key" "$newer_version"
    [ -f "$install_dir/zornita.exe" ] || fail "the upgrade left no zornita.exe"
    say "$(basename "$newer") replaced version $version: one entry, of version $newer_version"
    installer=$newer
    uninstall_key=$newer_key
fi

case "$installer" in
*.msi) msiexec /x "$installer" ;;
*) timeout 120 wine "$install_dir/Uninstall.exe" /S </dev/null ;;
esac
# The NSIS uninstaller hands over to a copy of itself in the temporary folder and returns at
# once: give the copy a minute to remove everything.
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
[ "$(entries)" -eq 0 ] || fail "the uninstall left an entry in Apps & features"
say "uninstalled silently, nothing left behind"
