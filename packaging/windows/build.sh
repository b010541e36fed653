#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds Zornita for 64-bit Windows on Debian 12, tests it under Wine and packages it:
#   1. installs the Debian packages it needs when they are missing (as root, or through sudo);
#   2. builds Qt for Windows from Debian's qt6-base source (qt.sh) and GoogleTest for MinGW
#      from Debian's googletest sources (googletest.sh), each once, into ~/.cache/zornita, and
#      keeps the attributions of that Qt source for the notices (packaging/qt/attributions.sh);
#   3. cross-builds the game and its tests with the `windows` CMake preset, warnings as errors;
#   4. on a private Xvfb, under the Wine 10 of a Debian 13 chroot made once into ~/.cache/zornita
#      (tests/runners/wine10.sh), with a Wine prefix of its own in build/windows/wine whose
#      regional settings have a decimal comma: runs every test under Wine (ctest); packs the zip,
#      the NSIS installer and the MSI, signed when a certificate is given (sign.sh; CI=true makes a
#      throwaway one) and checks their licences and signatures; plays the game from the
#      unpacked zip (play.py), plays a copy named MYGAME.OLD.EXE, and installs, plays and
#      uninstalls the installer and the MSI silently (check-installer.sh);
#   5. reads the zip's game through UI Automation, as a screen reader does
#      (tests/acceptance/windows/uia_check.py).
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

# Everything from here runs under Wine, on a display of its own, with a warm wineserver: Wine 10
# from the chroot, whose `wine` and `wineserver` come first on PATH. Debian 12's Wine 8 has no
# UI Automation client.
stage "Wine 10"
ZORNITA_WINE10=$(tests/runners/wine10.sh | tail -n1)
export ZORNITA_WINE10
export PATH="$PWD/tests/runners/wine10-bin:$PATH"
# The host folders that wine.sh names for the tests' programs (Qt, the MinGW runtime, the
# fonts), for every Wine 10 process: the server and the services keep the mounts of the call
# that starts them, and a server without those folders fails every later program (status 53).
export ZORNITA_WINE10_BINDS="$ZORNITA_QT_WINDOWS:/usr/share/fonts/truetype/dejavu"
for dll in libstdc++-6.dll libwinpthread-1.dll; do
    found=$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")
    ZORNITA_WINE10_BINDS+=":$(dirname "$(realpath "$(dirname "$found")")")"
done
wine --version
export WINEPREFIX="$PWD/$build/wine"
export WINEDEBUG=-all
# No dialogs offering to install Mono or Gecko while the prefix is made. No menu builder: on
# every shortcut that an installer creates, Wine starts winemenubuilder, which writes Linux menu
# entries and icons into the host's home (left there after the uninstall) and competes with
# the game that the check starts at once; Windows has nothing like it.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
workdir=$(mktemp -d)
at_exit "rm -rf '$workdir'"
start_xvfb
at_exit "timeout 30 wineserver -k >/dev/null 2>&1"

stage "Wine prefix"
# A wineserver started by the first test would keep ctest waiting on its output: start it here,
# with Wine's services, writing nowhere, and keep it until the end.
mkdir -p "$WINEPREFIX"
timeout 30 wineserver -k >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 </dev/null
# Wine makes a new prefix itself at the first program's start, and waits for it. No `wineboot
# --init` besides: in a new prefix that starts a second service manager beside Wine's own, and
# with two, a service started on demand never reports as started. The game's first COM call
# asks for the RPC service, waits out Wine's 10-s service limit, fails, and the window shows
# 10 to 20 s late.
timeout 300 wine cmd /c exit >/dev/null 2>&1 </dev/null
wine_reg() { timeout 60 wine reg add "$@" /f >/dev/null 2>&1 </dev/null; }
wine_reg 'HKCU\Software\Wine' /v Version /d win10
# No window manager runs on the private display, so Wine frames, maximises and minimises the
# windows itself, as Windows does.
wine_reg 'HKCU\Software\Wine\X11 Driver' /v Managed /d N
# Debian's Wine does not find the fonts of fonts-wine: give the prefix Tahoma, the window's font,
# and Marlett, which draws the caption buttons, where Windows keeps them.
install_font() {
    cp "/usr/share/wine/fonts/$1" "$WINEPREFIX/drive_c/windows/Fonts/"
    wine_reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' /v "$2 (TrueType)" /d "$1"
}
install_font tahoma.ttf Tahoma
install_font tahomabd.ttf "Tahoma Bold"
install_font marlett.ttf Marlett
# The Russian regional settings' decimal comma, against the game's own resource text "0,4".
wine_reg 'HKCU\Control Panel\International' /v sDecimal /d ,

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

stage "Licences and signatures"
/usr/bin/python3 "$checks/check-packages.py" "$zip" "$installer" "$msi" || failed+=("licences")
if [ -n "${ZORNITA_SIGN_CAFILE:-}" ]; then
    for signed in "$portable/zornita.exe" "$installer" "$msi"; do
        osslsigncode verify -CAfile "$ZORNITA_SIGN_CAFILE" -in "$signed" >/dev/null \
            && echo "signed: $(basename "$signed")" || failed+=("the signature of $signed")
    done
fi

stage "The game from the zip"
/usr/bin/python3 "$checks/play.py" "$portable" || failed+=("the game from the zip")
/usr/bin/python3 "$checks/play.py" --captions "$portable" || failed+=("MYGAME.OLD.EXE")
if [ "${1:-}" = --screenshot ]; then
    /usr/bin/python3 "$checks/play.py" --screenshot docs/screenshot-windows.png "$portable"
fi

stage "UI Automation under Wine 10"
# In a prefix of its own: the check starts and stops its own server.
WINEPREFIX="$PWD/$build/wine10" /usr/bin/python3 "$checks/uia_check.py" "$portable" \
    || failed+=("the UI Automation tree")

stage "Installer, silently"
"$checks/check-installer.sh" "$installer" || failed+=("the installer")

stage "MSI, silently, then a newer one over it"
# The same game packed as the next version, to prove that it replaces the older one.
next_version=${version%.*}.$((${version##*.} + 1))
newer=$workdir/zornita-$next_version-win64.msi
/usr/bin/python3 "$here/msi.py" "$portable" "$next_version" src/app/icons/zornita.ico "$newer"
"$checks/check-installer.sh" "$msi" "$newer" || failed+=("the MSI")

stage ""
if [ ${#failed[@]} -gt 0 ]; then
    printf 'build.sh: failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "build.sh: built, tested under Wine and packaged: $zip $installer $msi"
