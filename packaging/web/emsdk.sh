# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Debian's Emscripten, dressed as the emsdk that Qt's CMake files look for. Sourced after
# scripts/lib.sh; `use_emsdk` makes the folder once in the cache and exports EMSDK, EM_CONFIG,
# EM_CACHE and NODE_PATH for emcc, Qt's configure and the game's build.

emscripten_version="$(dpkg-query -W -f='${Version}' emscripten)"

# The folder: upstream/emscripten is Debian's tree with emcc and its kin under the names emsdk
# gives them (Debian keeps them as *.py behind /usr/bin), .emscripten is Debian's configuration with
# a cache of our own. Debian's cache is read-only (FROZEN_CACHE) and holds the prebuilt system
# libraries, so ours starts as links to its files and emcc adds what Debian did not prebuild.
_make_emsdk() {
    local prefix=$1 _work=$2
    local root=$prefix/upstream/emscripten entry
    mkdir -p "$root" "$prefix/cache"
    for entry in /usr/share/emscripten/*; do
        ln -s "$entry" "$root/"
    done
    for entry in /usr/bin/em*; do
        case "$(readlink -f "$entry")" in
            /usr/share/emscripten/wrapper*) [ -e "$root/${entry##*/}" ] || ln -s "$(readlink -f "$entry")" "$root/${entry##*/}" ;;
        esac
    done
    cp -rs /usr/share/emscripten/cache/sysroot "$prefix/cache/sysroot"
    [ -f /usr/share/emscripten/cache/sysroot_install.stamp ] \
        && ln -s /usr/share/emscripten/cache/sysroot_install.stamp "$prefix/cache/"
    {
        grep -v '^FROZEN_CACHE\|^CACHE\|^EMSCRIPTEN_ROOT' /usr/share/emscripten/.emscripten
        # Qt reads the root from this line, as it is written in emsdk's own file.
        echo "emsdk_path = '$prefix'"
        echo "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'"
        echo "CACHE = emsdk_path + '/cache'"
        echo "FROZEN_CACHE = False"
    } >"$prefix/.emscripten"
}

use_emsdk() {
    EMSDK=$({
        echo "$emscripten_version"
        declare -f _make_emsdk
        key_text /usr/share/emscripten/.emscripten
    } | cached_build "emsdk-${emscripten_version%%~*}" _make_emsdk | tail -n1)
    EM_CONFIG="$EMSDK/.emscripten"
    EM_CACHE="$EMSDK/cache"
    # emcc's JavaScript needs Debian's node modules (acorn) when node is not Debian's own.
    NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    # Debian's emcc is a script that starts "python3" from PATH; a PATH that leads to a version
    # manager's shims doubles the cost of every call, and Qt's configure makes hundreds.
    EMSDK_PYTHON=/usr/bin/python3
    export EMSDK EM_CONFIG EM_CACHE NODE_PATH EMSDK_PYTHON
}
