#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Fetches axe-core, the accessibility rules engine that play.py runs in the page, from the npm
# registry once, into a cache outside the source tree, and prints the path of its axe.min.js on
# its last line. One version, pinned with the registry's integrity hash, so that a new release
# with new rules never changes what a build checks without a commit saying so.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../../../scripts/lib.sh"

version=4.14.1
integrity=sha512-FHfa+lmNjQZfJz1q8wKqIDwC6DExcHt/pkjNQb09a3NPjCKg2rhu5qb2S4r76ASyFNNtuFooJpZe37OgudVGtQ==

fetch_axe() {
    local prefix=$1 work=$2 tarball
    (cd "$work" && npm pack --silent "axe-core@$version" >pack.log)
    tarball="$work/axe-core-$version.tgz"
    # npm checks the tarball against the registry's hash; this checks the registry's hash against
    # the one pinned here.
    local sum
    sum="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
    if [ "$sum" != "$integrity" ]; then
        echo "axe.sh: axe-core $version is $sum, pinned $integrity" >&2
        return 1
    fi
    mkdir -p "$prefix"
    tar -xzf "$tarball" -C "$prefix" --strip-components=1 \
        package/axe.min.js package/LICENSE package/package.json
}

# npm comes with Node.js where Node.js is not Debian's.
command -v npm >/dev/null || need_packages npm
need_packages openssl
prefix=$(printf '%s\n' "$version" "$integrity" | cached_build "axe-core-$version" fetch_axe | tail -n1)
echo "$prefix/axe.min.js"
