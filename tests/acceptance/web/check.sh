#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# One check of the web page for ctest (the web-acceptance preset), on the site that
# packaging/web/build.sh leaves in the build tree:
#   check.sh ENGINE SITE     every check of play.py in the engine (chromium, webkit or firefox),
#                            then a copy of the page named MYGAME.OLD.HTML, which captions its
#                            boxes otherwise; in Chromium, with ZORNITA_WEB_SCREENSHOT=PNG (an
#                            absolute path), it also saves a picture of the page
#   check.sh orca-ENGINE SITE
#                            Orca, the screen reader, reads the page in chromium or firefox while
#                            it is played with keys (orca.sh)
# WebKitGTK runs on a private X server, with a Russian locale made here once into the cache
# (WebKit takes the page's language from the locale; Debian 12 makes none but C.UTF-8).
# Without the site the check is skipped (exit 77), saying which command makes it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/lib.sh"
[ $# -eq 2 ] || { echo "usage: check.sh chromium|webkit|firefox|orca-chromium|orca-firefox SITE" >&2; exit 2; }
check=$1 site=$2

if [ ! -f "$site/zornita.html" ]; then
    echo "check.sh: no site in $site; packaging/web/build.sh makes it"
    exit 77
fi

make_locale() {
    local prefix=$1
    mkdir -p "$prefix"
    localedef -i ru_RU -f UTF-8 "$prefix/ru_RU.UTF-8"
}

play() {
    local engine=$1 status=0
    shift
    /usr/bin/python3 "$here/play.py" --engine "$engine" "$@" "$site" || status=1
    /usr/bin/python3 "$here/play.py" --engine "$engine" --captions "$site" || status=1
    return $status
}

case "$check" in
chromium)
    screenshot=()
    [ -z "${ZORNITA_WEB_SCREENSHOT:-}" ] || screenshot=(--screenshot "$ZORNITA_WEB_SCREENSHOT")
    play chromium "${screenshot[@]}"
    ;;
firefox) play firefox ;;
webkit)
    ZORNITA_LOCALES=$(echo ru_RU.UTF-8 | cached_build locale-ru make_locale)
    export ZORNITA_LOCALES
    start_xvfb 1600x1200x24
    play webkit
    ;;
orca-chromium | orca-firefox) exec bash "$here/orca.sh" "${check#orca-}" "$site" ;;
*) echo "check.sh: no check named $check" >&2; exit 2 ;;
esac
