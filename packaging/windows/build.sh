#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds Zornita for 64-bit Windows on Debian 12, tests it under Wine and packages it:
#   1. installs the Debian packages it needs when they are missing (as root, or through sudo);
#   2. builds Qt for Windows from Debian's qt6-base source (qt.sh) and GoogleTest for MinGW
#      from Debian's googletest sources (googletest.sh), each once, into ~/.cache/zornita, and
#      keeps the attributions of that Qt source for the notices (packaging/qt/attributions.sh);
#   3. cross-builds the game and its tests with the `windows` CMake preset, warnings as errors;
#   4. on a private Xvfb, under the Wine 10 of a Debian 13 chroot made once into
#      ~/.cache/zornita (tests/runners/wine10.sh), in the Wine prefix build/windows/wine, whose
#      regional settings have a decimal comma (made as tests/runners/wine-prefix.sh makes it
#      when missing): runs every test under Wine (ctest --preset windows); packs the zip, the NSIS installer and the MSI,
#      signed when a certificate is given (sign.sh; CI=true makes a throwaway one);
#   5. checks the packages (ctest --preset windows-acceptance, tests/acceptance/windows): their
#      licences and signatures; plays the game from the unpacked zip (play.py) and a copy named
#      MYGAME.OLD.EXE; reads the zip's game through UI Automation, as a screen reader does
#      (uia_check.py); installs, plays and uninstalls the installer and the MSI silently, and
#      a newer MSI over the older one (check-installer.sh).
# Usage: packaging/windows/build.sh [--screenshot]   (--screenshot also saves
#        docs/screenshot-windows.png). Each stage prints how long it took.
# Environment: ZORNITA_SIGN_PKCS12, ZORNITA_SIGN_PASSWORD, ZORNITA_SIGN_TIMESTAMP_URL (sign.sh);
#        ZORNITA_SIGN_CAFILE, an authority to check the signatures against.
# Leaves build/windows/zornita-<version>-win64.zip, zornita-<version>-win64.exe and
# zornita-<version>-win64.msi.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib.sh
here=packaging/windows
checks=tests/acceptance/windows
build=build/windows

stage "Debian packages"
scripts/deps.sh build
need_packages g++-mingw-w64-x86-64-posix dpkg-dev googletest fonts-wine nsis xvfb \
    python3 python3-xlib imagemagick fonts-dejavu-core wixl msitools osslsigncode openssl \
    p7zip-full

stage "Qt for Windows"
ZORNITA_QT_WINDOWS=$("$here/qt.sh" | tail -n1)
export ZORNITA_QT_WINDOWS
echo "$ZORNITA_QT_WINDOWS"
ZORNITA_QT_ATTRIBUTIONS=$(packaging/qt/attributions.sh | tail -n1)
export ZORNITA_QT_ATTRIBUTIONS

stage "GoogleTest for Windows"
ZORNITA_GTEST_WINDOWS=$("$here/googletest.sh" | tail -n1)
export ZORNITA_GTEST_WINDOWS
echo "$ZORNITA_GTEST_WINDOWS"

stage "Game and tests"
configure_preset windows "$build" "$ZORNITA_QT_WINDOWS"
cmake --build --preset windows

# Everything from here runs under Wine, on a display of its own, with a warm wineserver, in the
# prefix that the tests make when it is missing (tests/runners/wine-prefix.sh): Wine 10 from the
# chroot, whose `wine` and `wineserver` come first on PATH. Debian 12's Wine 8 has no UI
# Automation client, and one Wine serves every test and check.
stage "Wine 10"
ZORNITA_WINE10=$(tests/runners/wine10.sh | tail -n1)
export ZORNITA_WINE10
export PATH="$PWD/tests/runners/wine10-bin:$PATH"
. tests/runners/wine-prefix.sh
# The host folders of the tests' programs (Qt, the MinGW runtime, the fonts), for the server that
# this script keeps warm, as wine.sh names them for its own.
mapfile -t dll_folders < <(wine_dll_folders "$ZORNITA_QT_WINDOWS/bin")
wine_binds "${dll_folders[@]}"
wine --version
export WINEPREFIX="$PWD/$build/wine"
wine_environment
workdir=$(mktemp -d)
at_exit "rm -rf '$workdir'"
start_xvfb
at_exit "timeout 30 wineserver -k >/dev/null 2>&1"

stage "Wine prefix"
# A wineserver left from before may hold a display that is gone. This one stays to the end.
timeout 30 wineserver -k >/dev/null 2>&1 || true
wine_prefix forever

# A failing stage from here on does not stop the later ones: each checks something else.
failed=()

stage "Tests under Wine"
ctest --preset windows -j2 || failed+=("tests under Wine")

stage "Signing certificate"
# CI signs with a throwaway authority of its own, to check the signatures against it.
if [ -z "${ZORNITA_SIGN_PKCS12:-}" ] && [ "${CI:-}" = true ]; then
    "$here/throwaway-certificate.sh" "$workdir/certificate"
    ZORNITA_SIGN_PKCS12=$workdir/certificate/signing.p12
    ZORNITA_SIGN_PASSWORD=$(cat "$workdir/certificate/password")
    ZORNITA_SIGN_CAFILE=$workdir/certificate/ca.pem
    export ZORNITA_SIGN_PKCS12 ZORNITA_SIGN_PASSWORD ZORNITA_SIGN_CAFILE
fi
if [ -n "${ZORNITA_SIGN_PKCS12:-}" ]; then
    echo "Signing zornita.exe, the installer, its uninstaller and the MSI with $ZORNITA_SIGN_PKCS12"
else
    echo "build.sh: no ZORNITA_SIGN_PKCS12 given: nothing is signed"
fi

stage "Zip, installer and MSI"
rm -f "$build"/zornita-*-win64.zip "$build"/zornita-*-win64.exe "$build"/zornita-*-win64.msi
(cd "$build" && cpack >/dev/null)
zip=$(ls "$build"/zornita-*-win64.zip)
installer=$(ls "$build"/zornita-*-win64.exe)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
/usr/bin/python3 -m zipfile -e "$zip" "$workdir"
portable=$(ls -d "$workdir"/zornita-*-win64)
[ -f "$portable/zornita.exe" ] || { echo "build.sh: the zip has no zornita.exe at its top" >&2; exit 1; }
# The MSI holds what the zip holds, signed program included.
msi=$build/zornita-$version-win64.msi
/usr/bin/python3 "$here/msi.py" "$portable" "$version" src/app/icons/zornita.ico "$msi"
"$here/sign.sh" "$msi"
ls -l "$zip" "$installer" "$msi"
msiinfo export "$msi" Property | grep -E '^(ProductCode|ProductVersion|UpgradeCode|Manufacturer|ALLUSERS)\s'

stage "Checks of the packages"
# The licences and signatures, the game from the zip and a copy named MYGAME.OLD.EXE, its UI
# Automation tree under the Wine 10 of a Debian 13 chroot, the installer and the MSI, silently,
# with a newer MSI over the older one: tests/acceptance/windows, each reported by ctest.
ctest --preset windows-acceptance -j2 || failed+=("checks of the packages")
if [ "${1:-}" = --screenshot ]; then
    PYTHONPATH=src/window:tests/acceptance /usr/bin/python3 "$checks/play.py" --screenshot docs/screenshot-windows.png "$portable"
fi

stage ""
if [ ${#failed[@]} -gt 0 ]; then
    printf 'build.sh: failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "build.sh: built, tested under Wine and packaged: $zip $installer $msi"
