#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Wine 10 from Debian 13 (trixie), in a chroot beside Debian 12: Debian 12's Wine 8 has no UI
# Automation client, Wine 10 has one. The chroot holds Wine, Xvfb, the X utilities, xdotool
# and MinGW-w64 (posix threads), and is made once with debootstrap from Debian's registry into
# ~/.cache/zornita, keyed by the packages asked for and the trixie release that they come from.
# As root (CI runs as root).
#   tests/runners/wine10.sh               makes the chroot if needed; prints its path last
#   tests/runners/wine10.sh run [--bind DIR]... CMD...
#                                         runs CMD inside it, in the current directory
# `run` sees the host's /dev, /tmp (the X displays' sockets too), this source tree and each DIR
# at the same paths, in a mount namespace of its own: the mounts vanish with its last process,
# however it ends, and two runs at once do not disturb each other. CMD is found on the chroot's
# own PATH, not the host's (which may name tests/runners/wine10-bin). It takes the chroot from
# ZORNITA_WINE10 when set, else the newest one made, else makes one.
# Environment: ZORNITA_CACHE (default ~/.cache/zornita), ZORNITA_DEBIAN_MIRROR (default
# http://deb.debian.org/debian, the mirror of this machine's apt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tree="$(cd "$here/../.." && pwd)"
. "$tree/scripts/lib.sh"
mirror="${ZORNITA_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
cache="${ZORNITA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zornita}"
packages=(wine wine64 fonts-wine xvfb x11-utils x11-apps xdotool g++-mingw-w64-x86-64-posix)

[ "$(id -u)" -eq 0 ] || { echo "wine10.sh: run as root (chroot, mounts)" >&2; exit 1; }

# Runs a command in the chroot with /proc and /dev, and any "--bind DIR" before it, mounted in
# a private namespace. With in_chroot_exec=exec the command replaces this script, keeping its
# process id, so that a caller who ends that process ends the command.
in_chroot_exec=
in_chroot() {
    local root=$1 binds=()
    shift
    while [ "${1:-}" = --bind ]; do
        binds+=("$2")
        shift 2
    done
    # shellcheck disable=SC2016 # expanded by the inner shell
    $in_chroot_exec unshare --mount --propagation private -- /bin/sh -c '
        set -e
        root=$1 count=$2
        shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        while [ "$count" -gt 0 ]; do
            mkdir -p "$root$1"
            mount --rbind "$1" "$root$1"
            shift
            count=$((count - 1))
        done
        exec chroot "$root" "$@"
    ' sh "$root" "${#binds[@]}" "${binds[@]}" "$@"
}

make_chroot() {
    local prefix=$1 scratch=$2
    debootstrap --variant=minbase trixie "$prefix" "$mirror" >"$scratch/debootstrap.log" 2>&1 \
        || { tail -n 20 "$scratch/debootstrap.log"; return 1; }
    # shellcheck disable=SC2016
    in_chroot "$prefix" /bin/sh -c '
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "$@" && apt-get clean
        rm -rf /var/lib/apt/lists/*' sh "${packages[@]}" >"$scratch/packages.log" 2>&1 \
        || { tail -n 20 "$scratch/packages.log"; return 1; }
    in_chroot "$prefix" dpkg-query -W -f='${Package} ${Version}\n' "${packages[@]}"
}

chroot_path() {
    local release
    need_packages debootstrap debian-archive-keyring curl
    # A point release changes the versions; between point releases, "trixie" stays as it is.
    if release=$(curl -fsS --max-time 30 "$mirror/dists/trixie/Release" \
        | grep -E '^(Version|Date):'); then
        {
            echo "$mirror"
            echo "$release"
            printf '%s\n' "${packages[@]}"
            declare -f make_chroot
        } | cached_build wine10-trixie make_chroot | tail -n1
        return
    fi
    # Offline: the newest chroot made before, if any.
    local newest
    newest=$(ls -td "$cache"/wine10-trixie-*/.complete 2>/dev/null | head -n1) \
        || { echo "wine10.sh: cannot reach $mirror and no chroot is cached" >&2; return 1; }
    echo "wine10.sh: cannot reach $mirror; using ${newest%/.complete}" >&2
    echo "${newest%/.complete}"
}

case "${1:-}" in
"")
    chroot_path
    ;;
run)
    shift
    binds=(--bind /tmp --bind "$tree")
    while [ "${1:-}" = --bind ]; do
        binds+=(--bind "$(realpath "$2")")
        shift 2
    done
    [ $# -gt 0 ] || { echo "usage: wine10.sh run [--bind DIR]... COMMAND..." >&2; exit 2; }
    root=${ZORNITA_WINE10:-}
    if [ -z "$root" ]; then
        # Unnamed, as when a developer runs ctest by hand: the newest chroot made, without a
        # lookup of the release on every program's start; the first run makes one.
        newest=$(ls -td "$cache"/wine10-trixie-*/.complete 2>/dev/null | head -n1 || true)
        root=${newest%/.complete}
        [ -n "$root" ] || root=$(chroot_path | tail -n1)
    fi
    [ -f "$root/.complete" ] || { echo "wine10.sh: $root is no complete chroot" >&2; exit 1; }
    in_chroot_exec=exec
    # shellcheck disable=SC2016
    in_chroot "$root" "${binds[@]}" \
        /usr/bin/env PATH=/usr/local/bin:/usr/bin:/bin \
        /bin/sh -c 'cd "$1" && shift && exec "$@"' sh "$PWD" "$@"
    ;;
*)
    echo "usage: wine10.sh [run [--bind DIR]... COMMAND...]" >&2
    exit 2
    ;;
esac
