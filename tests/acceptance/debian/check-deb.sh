#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Checks a Debian package of the game, as packaging/debian/build.sh makes it. Validates the
# desktop entry and the AppStream metainfo, checks the package's fields, contents and hardening,
# runs lintian on it and fails on any error or warning, installs it, starts the installed game
# under Xvfb, closes its window and expects exit code 0, then leaves the machine's packages as it
# found them: a copy of the game installed before is put back.
# Usage: tests/acceptance/debian/check-deb.sh DEB   (as root; ctest --preset debian-acceptance)
# Without the package it is skipped (exit 77), saying which command makes it.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: check-deb.sh DEB" >&2; exit 2; }
deb=$(realpath -m "$1")
cd "$(dirname "$0")/../../.."
. scripts/lib.sh
if [ ! -f "$deb" ]; then
    echo "check-deb: $deb is missing; packaging/debian/build.sh makes it"
    exit 77
fi

need_packages desktop-file-utils appstream dpkg-dev binutils gzip lintian xvfb x11-utils \
    python3-xlib

fail() {
    echo "check-deb: $*" >&2
    exit 1
}

# desktop-file-validate exits 0 on warnings and hints too, so any output fails here.
report=$(desktop-file-validate src/app/org.example.zornita.desktop 2>&1)
[ -z "$report" ] || fail "desktop-file-validate: $report"
# Debian 12's AppStream 0.16 does not know <developer> yet and says so as an info; every other
# issue, pedantic ones included, fails.
appstream_validate() {
    local report issues
    report=$(appstreamcli "$@" --pedantic --no-net 2>&1) || fail "appstreamcli $1: $report"
    issues=$(grep -E '^ *[EWIP]: ' <<<"$report" | grep -vE '^ *I: [^ ]+ unknown-tag developer$' || true)
    [ -z "$issues" ] || fail "appstreamcli $1: $issues"
}
appstream_validate validate src/app/org.example.zornita.metainfo.xml
echo "check-deb: the desktop entry and the metainfo validate"

echo "package: $deb"

[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "the section is not education"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in ./usr/bin/zornita ./usr/share/applications/org.example.zornita.desktop \
    ./usr/share/metainfo/org.example.zornita.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/org.example.zornita.svg \
    ./usr/share/icons/hicolor/16x16/apps/org.example.zornita.png \
    ./usr/share/icons/hicolor/256x256/apps/org.example.zornita.png \
    ./usr/share/man/man6/zornita.6.gz \
    ./usr/share/doc/zornita/copyright ./usr/share/doc/zornita/changelog.Debian.gz \
    ./usr/share/doc/zornita/how-to-play.md ./usr/share/doc/zornita/how-to-play.ru.md \
    ./usr/share/doc/zornita/screenshot.png ./usr/share/lintian/overrides/zornita; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
binary=$unpacked/usr/bin/zornita
# Read whole before matching: grep -q would end the pipe early, and pipefail would count that.
elf=$(readelf -hlW "$binary")
dynamic=$(readelf -dW --dyn-syms "$binary")
grep -q 'Type: *DYN' <<<"$elf" || fail "the game is not a position-independent executable"
grep -q GNU_RELRO <<<"$elf" || fail "the game lacks read-only relocations"
grep -qE 'BIND_NOW|Flags:.* NOW' <<<"$dynamic" || fail "the game is not bound at once (-z now)"
grep -q __stack_chk_fail <<<"$dynamic" || fail "the game has no stack protector"
# The metainfo as installed, with the desktop entry and icon it names.
appstream_validate validate-tree "$unpacked"
rm -rf "$unpacked"
echo "check-deb: the game is built with PIE, RELRO, -z now and the stack protector"

lintian --fail-on error,warning --display-info "$deb" || fail "lintian found errors or warnings"
echo "check-deb: lintian passes"

# The packages in each state now ("ii" installed, "rc" removed with its configuration kept), to
# tell afterwards what installing the game brought in.
packages_in() {
    dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk -v state="$1" '$1 == state { print $2 }' | sort
}
previous=
if packages_in ii | grep -q '^zornita\(:\|$\)'; then
    # A copy installed before the check goes back in place once the check is done.
    need_packages dpkg-repack
    previous=$(mktemp -d)
    (cd "$previous" && dpkg-repack zornita >/dev/null)
    echo "check-deb: the zornita $(dpkg-query -W -f='${Version}' zornita) installed here goes back afterwards"
fi
before=$(packages_in ii)
config_only=$(packages_in rc)
restore_packages() {
    local brought package purge=() remove=()
    if [ -n "$previous" ]; then
        if DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --allow-downgrades --reinstall \
            "$previous"/zornita_*.deb >/dev/null 2>&1; then
            rm -rf "$previous"
        else
            echo "check-deb: could not put back the zornita installed before; its package is in $previous" >&2
        fi
    fi
    brought=$(comm -13 <(echo "$before") <(packages_in ii))
    for package in $brought; do
        if grep -qxF "$package" <<<"$config_only"; then
            remove+=("$package")
        else
            purge+=("$package")
        fi
    done
    [ ${#purge[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${purge[@]}" \
        >/dev/null 2>&1 || echo "check-deb: could not remove ${purge[*]}" >&2
    [ ${#remove[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${remove[@]}" \
        >/dev/null 2>&1 || echo "check-deb: could not remove ${remove[*]}" >&2
}
at_exit restore_packages
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --allow-downgrades --reinstall \
    "$(realpath "$deb")" >/dev/null
start_xvfb
game=
at_exit '[ -z "$game" ] || kill "$game" 2>/dev/null'

/usr/bin/zornita &
game=$!
PYTHONPATH=src/window /usr/bin/python3 tools/close-window.py --show 10 --close 10
status=0
wait "$game" || status=$?
game=
[ "$status" -eq 0 ] || fail "the installed game exited with $status"
echo "check-deb: the installed game started, closed and exited with 0"
