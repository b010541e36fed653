#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds Zornita for web browsers (WebAssembly) on Debian 12, tests it and plays it:
#   1. installs the Debian packages it needs when they are missing (as root, or through sudo);
#   2. builds Qt for WebAssembly from Debian's qt6-base source with Debian's Emscripten (qt.sh)
#      and GoogleTest from Debian's googletest sources (googletest.sh), each once, into
#      ~/.cache/zornita;
#   3. cross-builds the game, a bare Qt window and the rules tests with the `wasm` CMake preset,
#      warnings as errors, and runs the rules tests under Node.js (ctest);
#   4. makes the site, build/web/site/: the page zornita.html (and index.html, which leads
#      there), loader.js, zornita.js, zornita.wasm, the icons, the web app manifest and the
#      service worker, each with a gzip and a brotli copy; and the bare window's, build/web/bare/;
#   5. plays the page in headless Chromium (play.py), and a copy named MYGAME.OLD.HTML;
#   6. prints the figures: the site's size, compressed, and the time to the first drawn frame
#      against the bare Qt window's, taken by turns.
# Usage: packaging/web/build.sh [--screenshot]   (--screenshot also saves docs/screenshot-web.png).
# Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib.sh
here=packaging/web
build=build/web

stage "Debian packages"
scripts/deps.sh build
need_packages emscripten nodejs dpkg-dev googletest brotli zopfli \
    chromium chromium-driver python3-selenium python3-pil

stage "Qt for WebAssembly"
ZORNITA_QT_WASM=$("$here/qt.sh" | tail -n1)
export ZORNITA_QT_WASM
echo "$ZORNITA_QT_WASM"

stage "GoogleTest for WebAssembly"
ZORNITA_GTEST_WASM=$("$here/googletest.sh" | tail -n1)
export ZORNITA_GTEST_WASM
echo "$ZORNITA_GTEST_WASM"

stage "Game, bare window and tests"
. "$here/emsdk.sh"
use_emsdk
configure_preset wasm "$build" "$ZORNITA_QT_WASM"
cmake --build --preset wasm

# A failing stage from here on does not stop the later ones: each checks something else.
failed=()

stage "Rules tests under Node.js"
ctest --preset wasm -j2 || failed+=("rules tests under Node.js")

stage "Site"
make_site() {
    /usr/bin/python3 "$here/make_site.py" --program "$1" \
        --js "$build/$2/$1.js" --wasm "$build/$2/$1.wasm" --out "$3" "${@:4}"
}
make_site zornita src/app "$build/site" | tee "$build/site-sizes.txt"
# Served plain, as the game's site is in the figures below.
make_site bare_window packaging/web/bare "$build/bare" --plain

stage "Play in Chromium"
screenshot=()
[ "${1:-}" = --screenshot ] && screenshot=(--screenshot docs/screenshot-web.png)
/usr/bin/python3 "$here/play.py" "${screenshot[@]}" "$build/site" || failed+=("play in Chromium")
/usr/bin/python3 "$here/play.py" --captions "$build/site" || failed+=("MYGAME.OLD.HTML")

stage "Figures"
grep '^site size' "$build/site-sizes.txt"
/usr/bin/python3 "$here/play.py" --first-frame "$build/bare" "$build/site" \
    || failed+=("first frame")

stage ""
if [ ${#failed[@]} -gt 0 ]; then
    printf 'build.sh: failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "build.sh: built, tested and played in Chromium: $build/site"
