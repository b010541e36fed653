#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds Zornita's web page on Debian 12, tests it and plays it:
#   1. installs the Debian packages it needs when they are missing (as root, or through sudo);
#   2. builds GoogleTest for WebAssembly from Debian's googletest sources (googletest.sh), once,
#      into ~/.cache/zornita;
#   3. cross-builds the rules and the page's form (zornita.js, zornita.wasm, and zornita.html made
#      from the window resource) and the rules tests with Debian's Emscripten through the `wasm`
#      CMake preset, warnings as errors, and runs the rules tests under Node.js (ctest);
#   4. makes the site, build/web/site/: the page zornita.html (and index.html, which leads there),
#      its scripts, zornita.js, zornita.wasm, the icons, the web app manifest and the service
#      worker, each with a gzip and a brotli copy; and build/web/headers/, the page's content
#      security policy as nginx's and Apache's header;
#   5. plays the page in three engines (ctest --preset web-acceptance, tests/acceptance/web):
#      headless Chromium, WebKitGTK (Safari's engine) on a private X server and headless Firefox
#      ESR: axe-core, the keyboard alone, the screens it must fit, the boxes, a copy named
#      MYGAME.OLD.HTML, and in Chromium its accessibility tree and zoom; then Orca, the screen
#      reader, reads the page in Chromium and in Firefox while it is played with keys;
#   6. prints the figures: the site's size, compressed, and its first paint and first deal
#      against the same page without its scripts.
# Usage: packaging/web/build.sh [--screenshot]   (--screenshot also saves docs/screenshot-web.png).
# Each stage prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib.sh
here=packaging/web
build=build/web

stage "Debian packages"
need_packages cmake ninja-build python3 emscripten nodejs googletest brotli zopfli \
    chromium chromium-driver python3-selenium python3-pil \
    webkit2gtk-driver libwebkit2gtk-4.1-0 locales xvfb \
    firefox-esr python3-websockets \
    orca python3-pyatspi at-spi2-core dbus-daemon dbus-bin xdotool

stage "GoogleTest for WebAssembly"
ZORNITA_GTEST_WASM=$("$here/googletest.sh" | tail -n1)
export ZORNITA_GTEST_WASM
echo "$ZORNITA_GTEST_WASM"

stage "Page and rules tests"
cmake --preset wasm >/dev/null
cmake --build --preset wasm

# A failing stage from here on does not stop the later ones: each checks something else.
failed=()

stage "Rules tests under Node.js"
ctest --preset wasm -j2 || failed+=("rules tests under Node.js")

stage "Site"
PYTHONPATH=src/window:src/page /usr/bin/python3 "$here/make_site.py" --program zornita --page "$build/src/page/zornita.html" \
    --js "$build/src/page/zornita.js" --wasm "$build/src/page/zornita.wasm" \
    --headers "$build/headers" --out "$build/site" | tee "$build/site-sizes.txt"

# The full play in Chromium saves the picture on its way.
[ "${1:-}" != --screenshot ] || export ZORNITA_WEB_SCREENSHOT="$PWD/docs/screenshot-web.png"
for engine in chromium webkit firefox; do
    stage "Play in $engine"
    ctest --preset web-acceptance -R "^acceptance\.web\.$engine\$" || failed+=("play in $engine")
done
for engine in chromium firefox; do
    stage "Orca reading the page in $engine"
    ctest --preset web-acceptance -R "^acceptance\.web\.orca-$engine\$" ||
        failed+=("Orca reading the page in $engine")
done

stage "Figures"
grep '^site size' "$build/site-sizes.txt"
PYTHONPATH=src/window:tests/acceptance:tests/acceptance/web /usr/bin/python3 bench/page_figures.py \
    "$build/site" || failed+=("figures")

stage ""
if [ ${#failed[@]} -gt 0 ]; then
    printf 'build.sh: failed: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "build.sh: built, tested, played in Chromium, WebKitGTK and Firefox, read by Orca: $build/site"
