#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# One check of the web page for ctest (the web-acceptance preset), on the site that
# packaging/web/build.sh leaves in the build tree:
#   check.sh play SITE       every check of play.py; with ZORNITA_WEB_SCREENSHOT=PNG (an absolute
#                            path) it also saves a picture of the page
#   check.sh captions SITE   a copy of the page named MYGAME.OLD.HTML captions its boxes otherwise
# Without the site the check is skipped (exit 77), saying which command makes it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 2 ] || { echo "usage: check.sh play|captions SITE" >&2; exit 2; }
check=$1 site=$2

if [ ! -f "$site/zornita.html" ]; then
    echo "check.sh: no site in $site; packaging/web/build.sh makes it"
    exit 77
fi
case "$check" in
play)
    screenshot=()
    [ -z "${ZORNITA_WEB_SCREENSHOT:-}" ] || screenshot=(--screenshot "$ZORNITA_WEB_SCREENSHOT")
    exec /usr/bin/python3 "$here/play.py" "${screenshot[@]}" "$site"
    ;;
captions) exec /usr/bin/python3 "$here/play.py" --captions "$site" ;;
*) echo "check.sh: no check named $check" >&2; exit 2 ;;
esac
