#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the minimal static Qt for WebAssembly that Zornita needs from Debian's own qt6-base
# source and Debian's Emscripten, once, into a cache outside the source tree, and prints the
# cached prefix on its last line. Keyed like Qt for Windows: Qt's version, the options, the
# patches and Emscripten's version. Environment: ZORNITA_CACHE (default ~/.cache/zornita),
# JOBS (default 2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../scripts/lib.sh"
. "$here/../qt/source.sh"
. "$here/emsdk.sh"
jobs="${JOBS:-2}"

options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # Modal boxes run an event loop of their own, which a page can only do through asyncify.
    -DQT_QMAKE_DEVICE_OPTIONS=QT_EMSCRIPTEN_ASYNCIFY=1
    -DFEATURE_optimize_size=ON
    -DFEATURE_testlib=OFF
    "${qt_unused_features[@]}"
    # What a page need not carry, beyond what every build leaves out, to keep its download small:
    # the MIME database, a screen-reader layer that this Qt has no bridge for in a browser, style
    # sheets, animations in labels, Markdown, image formats other than PNG and XPM, calendars.
    -DFEATURE_mimetype_database=OFF
    -DFEATURE_accessibility=OFF
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_imageformat_bmp=OFF
    -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF
    -DFEATURE_jalalicalendar=OFF
    -DFEATURE_islamiccivilcalendar=OFF
)

# DejaVu Sans draws what Bitstream Vera Sans lacks, Cyrillic first of all. Its glyphs for the
# scripts a Russian or English school types are kept; the rest of it is most of its size.
font_subset=(
    --unicodes=U+0000-024F,U+0259,U+02B0-036F,U+0370-03FF,U+0400-052F,U+1E00-1EFF,U+2000-214F,U+2190-23FF,U+2500-25FF,U+FFFD
    --layout-features='*' --name-IDs='*' --name-legacy --name-languages='*' --glyph-names
    --legacy-cmap --symbol-cmap --notdef-glyph --notdef-outline --recommended-glyphs
)
web_patch_dir="$here/patches"

build_qt() {
    local prefix=$1 work=$2 src started
    src=$(qt_source "$work")
    qt_apply_patches "$web_patch_dir" "$src"
    local font="$src/src/3rdparty/wasm/DejaVuSans.ttf"
    pyftsubset "$font" --output-file="$work/DejaVuSans.ttf" "${font_subset[@]}" 2>/dev/null
    mv "$work/DejaVuSans.ttf" "$font"
    started=$SECONDS
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${options[@]}" >"$work/configure.log"
    echo "qt.sh: configure $((SECONDS - started)) s"
    started=$SECONDS
    cmake --build "$work/build" --parallel "$jobs" >"$work/build.log"
    echo "qt.sh: build $((SECONDS - started)) s"
    cmake --install "$work/build" >"$work/install.log"
}

need_packages fonttools
use_emsdk
{
    echo "$qt_version"
    echo "$emscripten_version"
    printf '%s\n' "${options[@]}"
    qt_patches_text
    cat "$web_patch_dir"/*.patch
    printf '%s\n' "${font_subset[@]}"
    dpkg-query -W -f='${Version}\n' fonttools
} | cached_build "qt-wasm-$qt_upstream" build_qt
