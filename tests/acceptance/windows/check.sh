#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# One check of the Windows packages for ctest (the windows-acceptance preset), on the packages
# that packaging/windows/build.sh leaves in the build tree:
#   check.sh CHECK ZIP INSTALLER.exe PACKAGE.msi
#   packages    the licences that each package carries (check-packages.py)
#   signatures  the signatures of the zip's zornita.exe, the installer and the MSI against the
#               authority in ZORNITA_SIGN_CAFILE; skipped without one
#   zip         the game played from the unpacked zip (play.py)
#   captions    a copy of it named MYGAME.OLD.EXE (play.py --captions)
#   uia         the zip's game read through UI Automation under the Wine 10 of
#               tests/runners/wine10.sh, in a prefix of its own beside the packages (uia_check.py)
#   installer   the installer installed, played and uninstalled silently (check-installer.sh)
#   msi         the MSI likewise, with the same game packed as the next version (msi.py) installed
#               over it
# A check whose package is missing is skipped (exit 77), saying which command makes it. Those
# that start the game need an X display in DISPLAY; all but uia run in the Wine prefix in
# WINEPREFIX, made as tests/runners/wine-prefix.sh makes it when missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tree=$(cd "$here/../../.." && pwd)
. "$tree/scripts/lib.sh"
[ $# -eq 4 ] || { echo "usage: check.sh CHECK ZIP INSTALLER.exe PACKAGE.msi" >&2; exit 2; }
check=$1 zip=$2 installer=$3 msi=$4

needs() {
    local package
    for package in "$@"; do
        if [ ! -f "$package" ]; then
            echo "check.sh: $package is missing; packaging/windows/build.sh makes it"
            exit 77
        fi
    done
}
needs_display() {
    [ -n "${DISPLAY:-}" ] || {
        echo "check.sh: $check starts the game and needs an X display: run ctest under xvfb-run -a -s '-screen 0 1280x1024x24'" >&2
        exit 1
    }
}
needs_prefix() {
    . "$tree/tests/runners/wine-prefix.sh"
    export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}"
    wine_prefix 30
}
# The zip unpacked afresh for each check: play.py checks that the game writes nothing beside it.
workdir=$(mktemp -d)
at_exit "rm -rf '$workdir'"
unpack() {
    /usr/bin/python3 -m zipfile -e "$zip" "$workdir"
    portable=$(ls -d "$workdir"/zornita-*-win64)
    [ -f "$portable/zornita.exe" ] || { echo "check.sh: the zip has no zornita.exe at its top" >&2; exit 1; }
}

case "$check" in
packages)
    needs "$zip" "$installer" "$msi"
    /usr/bin/python3 "$here/check-packages.py" "$zip" "$installer" "$msi"
    ;;
signatures)
    needs "$zip" "$installer" "$msi"
    if [ -z "${ZORNITA_SIGN_CAFILE:-}" ]; then
        echo "check.sh: no ZORNITA_SIGN_CAFILE, the authority to check the signatures against; CI=true packaging/windows/build.sh signs with a throwaway one and checks"
        exit 77
    fi
    unpack
    status=0
    for signed in "$portable/zornita.exe" "$installer" "$msi"; do
        if osslsigncode verify -CAfile "$ZORNITA_SIGN_CAFILE" -in "$signed" >/dev/null; then
            echo "signed: $(basename "$signed")"
        else
            echo "check.sh: $signed is not signed by $ZORNITA_SIGN_CAFILE's authority" >&2
            status=1
        fi
    done
    exit "$status"
    ;;
zip | captions)
    needs "$zip"
    needs_display
    needs_prefix
    unpack
    options=()
    [ "$check" = zip ] || options=(--captions)
    /usr/bin/python3 "$here/play.py" "${options[@]}" "$portable"
    ;;
uia)
    needs "$zip"
    needs_display
    unpack
    # In a prefix of its own, whose server the check starts and stops itself.
    ZORNITA_WINE10=${ZORNITA_WINE10:-$("$tree/tests/runners/wine10.sh" | tail -n1)}
    export ZORNITA_WINE10
    WINEPREFIX="$(cd "$(dirname "$zip")" && pwd)/wine10" /usr/bin/python3 "$here/uia_check.py" "$portable"
    ;;
installer)
    needs "$installer"
    needs_display
    needs_prefix
    "$here/check-installer.sh" "$installer"
    ;;
msi)
    needs "$msi" "$zip"
    needs_display
    needs_prefix
    unpack
    # The same game packed as the next version, to prove that it replaces the older one.
    version=$(basename "$zip" | sed -n 's/^zornita-\(.*\)-win64\.zip$/\1/p')
    next_version=${version%.*}.$((${version##*.} + 1))
    newer=$workdir/zornita-$next_version-win64.msi
    /usr/bin/python3 "$tree/packaging/windows/msi.py" "$portable" "$next_version" \
        "$tree/src/app/icons/zornita.ico" "$newer"
    "$here/check-installer.sh" "$msi" "$newer"
    ;;
*)
    echo "check.sh: no check named $check" >&2
    exit 2
    ;;
esac
