# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Shell functions shared by the project's scripts. Source it from a bash script that runs
# under `set -euo pipefail`:
#   . "$(dirname "$0")/../scripts/lib.sh"
#
#   need_packages [--recommends] PACKAGE...   installs the Debian packages that are missing
#   at_exit COMMAND                           runs COMMAND when the script exits, never failing;
#                                             the script's exit status is in ZORNITA_EXIT_STATUS
#   stop_process PID                          ends a process: TERM, then KILL after 5 s
#   start_xvfb [WxHxD]                        a private X server; sets DISPLAY
#   key_text FILE...                          a file's text without comments, for cache keys
#   cached_build NAME FUNCTION                builds once into the cache, keyed by stdin
#   configure_preset PRESET BUILD_DIR QT_PREFIX
#                                             configures a cross build against a cached Qt,
#                                             afresh when the cache holds another Qt
#   stage NAME                                ends the stage before with its time, starts NAME

# A failing command inside $(...) fails the substitution too, as it would outside.
shopt -s inherit_errexit

# --- Debian packages --------------------------------------------------------------------------

# Installs each named package that dpkg does not list as installed: as root directly, otherwise
# through sudo. Updates the package lists only when something is missing, and installs without
# recommends unless --recommends comes first.
need_packages() {
    local recommends=--no-install-recommends
    if [ "${1:-}" = --recommends ]; then
        recommends=
        shift
    fi
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "Install these (or your system's equivalents) first: ${missing[*]}" >&2
        return 1
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Run as root to install: ${missing[*]}" >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086 # $recommends is one option or none
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq $recommends \
        "${missing[@]}" >/dev/null
}

# --- Clean-up on exit -------------------------------------------------------------------------

_zornita_exit_commands=()
_zornita_run_exit_commands() {
    ZORNITA_EXIT_STATUS=$?
    local i
    # Last registered, first run; a failing command neither stops the others nor the exit.
    for ((i = ${#_zornita_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${_zornita_exit_commands[i]}" || true
    done
}
at_exit() {
    _zornita_exit_commands+=("$1")
    trap _zornita_run_exit_commands EXIT
}

# Ends a process (none when PID is empty): asked to stop, then killed after 5 s.
stop_process() {
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

# --- A private X server -----------------------------------------------------------------------

# Starts Xvfb on a display that it picks itself (-displayfd), waits until it answers and exports
# DISPLAY. Fails when no display comes up; the server is stopped when the script exits. It never
# resets, so what a client leaves on the root window (the accessibility bus's address, say)
# outlives that client.
start_xvfb() {
    local screen=${1:-1280x1024x24} displayfile
    displayfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
    ZORNITA_XVFB_PID=$!
    at_exit "kill $ZORNITA_XVFB_PID 2>/dev/null; wait $ZORNITA_XVFB_PID 2>/dev/null; rm -f '$displayfile'"
    local _
    for _ in $(seq 300); do
        grep -q '^[0-9]' "$displayfile" 2>/dev/null && break
        kill -0 "$ZORNITA_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -q '^[0-9]' "$displayfile" 2>/dev/null; then
        echo "start_xvfb: Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=:$(head -n1 "$displayfile")
    export DISPLAY ZORNITA_XVFB_PID
}

# --- Builds cached outside the clone ----------------------------------------------------------

# Prints the files without their comment lines and blank lines, so that a cache key made from
# them changes with what they do, not with how they are explained.
key_text() {
    grep -hv '^[[:space:]]*\(#.*\)\?$' "$@" || true
}

# cached_build NAME FUNCTION: the key is the SHA-256 of standard input (everything the build
# depends on). When $ZORNITA_CACHE/NAME-<key> is complete, prints it; otherwise runs
# FUNCTION PREFIX SCRATCH, with a scratch folder that keeps the logs when it fails, marks the
# prefix complete, removes the scratch folder and prints the prefix on the last line.
cached_build() {
    local name=$1 build=$2 root key prefix scratch
    root="${ZORNITA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zornita}"
    key=$(sha256sum | cut -c1-16)
    prefix="$root/$name-$key"
    if [ -f "$prefix/.complete" ]; then
        echo "$prefix"
        return 0
    fi
    scratch="$root/build-$name-$key"
    rm -rf "$scratch" "$prefix"
    mkdir -p "$scratch"
    echo "cached_build: building $name into $prefix (logs in $scratch)" >&2
    "$build" "$prefix" "$scratch" >&2
    touch "$prefix/.complete"
    rm -rf "$scratch"
    echo "$prefix"
}

# --- Cross builds against a cached Qt ----------------------------------------------------------

# configure_preset PRESET BUILD_DIR QT_PREFIX: configures a cross build whose Qt comes from the
# cache. CMake keeps the paths of the Qt it first found; when the cache holds a new Qt (new options
# or patches), the build directory starts afresh instead of mixing the two.
configure_preset() {
    local preset=$1 dir=$2 qt=$3 fresh=()
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -qF "Qt6_DIR:PATH=$qt/" "$dir/CMakeCache.txt"; then
        echo "configure_preset: $dir was configured with another Qt; configuring it afresh"
        fresh=(--fresh)
    fi
    cmake --preset "$preset" "${fresh[@]}" >/dev/null
}

# --- Stages of a long script -------------------------------------------------------------------

# Prints how long the stage before took and starts the named one; an empty name only ends.
stage_name=
stage() {
    [ -n "$stage_name" ] && echo "== $stage_name: $((SECONDS - stage_started)) s"
    stage_name=$1
    stage_started=$SECONDS
    [ -n "$stage_name" ] && echo "== $stage_name" || true
}
