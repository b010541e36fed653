#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo, builds the Debian package from a
# configured build directory, checks its fields and contents, installs it, starts the installed
# game under Xvfb, closes its window and expects exit code 0, then removes the package.
# Usage: packaging/check-deb.sh [build directory]   (as root)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

missing=()
for package in desktop-file-utils appstream dpkg-dev file xvfb x11-utils python3-xlib; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

desktop-file-validate src/app/org.example.zornita.desktop
appstreamcli validate --no-net src/app/org.example.zornita.metainfo.xml

cmake --build "$build" --target zornita
rm -f "$build"/zornita_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/zornita_*.deb)
echo "package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -q "$needed" <<<"$depends" || { echo "check-deb: Depends lacks $needed" >&2; exit 1; }
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/zornita ./usr/share/applications/org.example.zornita.desktop \
    ./usr/share/metainfo/org.example.zornita.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.example.zornita.svg \
    ./usr/share/icons/hicolor/16x16/apps/org.example.zornita.png \
    ./usr/share/icons/hicolor/256x256/apps/org.example.zornita.png; do
    grep -qxF "$path" <<<"$contents" || { echo "check-deb: the package lacks $path" >&2; exit 1; }
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
displayfile=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -f "$displayfile"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zornita >/dev/null 2>&1 || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$displayfile")

/usr/bin/zornita &
game=$!
for _ in $(seq 100); do xwininfo -name Зорнита >/dev/null 2>&1 && break; sleep 0.1; done
/usr/bin/python3 tools/close-window.py Зорнита 10
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || { echo "check-deb: the installed game exited with $status" >&2; exit 1; }
echo "check-deb: the installed game started, closed and exited with 0"
