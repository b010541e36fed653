#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Orca, the screen reader of Linux desktops, reads the web page in a browser while it is played
# with keys: on a private X server, D-Bus session and accessibility bus, with Orca's debug log
# written line by line (no speech server: its "SPEECH OUTPUT" lines are what it would say), as
# the desktop's Orca check does (tests/a11y). orca_page.py shows the page and plays it.
# Usage: orca.sh chromium|firefox SITE. Exits 77 (skipped) when a tool it needs is missing.
# With ZORNITA_ORCA_LOG=FILE, Orca's whole debug log is kept there.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: orca.sh chromium|firefox SITE" >&2; exit 2; }
engine=$1 site=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
a11y=$here/../../a11y
. "$here/../../../scripts/lib.sh"
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
    echo "orca.sh: skipped: $*"
    exit 77
}
command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian: xvfb)"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is missing (Debian: dbus-bin)"
command -v xdotool >/dev/null || skip "xdotool is missing (Debian: xdotool)"
[ -x "$launcher" ] || skip "$launcher is missing (Debian: at-spi2-core)"
[ -x /usr/bin/orca ] || skip "orca is missing (Debian: orca)"
"$python" -c 'import pyatspi' 2>/dev/null || skip "pyatspi is missing (Debian: python3-pyatspi)"

# Inside a D-Bus session of its own: the accessibility bus, Orca, then the play.
if [ -z "${ZORNITA_ORCA_INSIDE:-}" ]; then
    exec env ZORNITA_ORCA_INSIDE=1 dbus-run-session -- bash "$0" "$engine" "$site"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zornita-orca.XXXXXX")
at_exit 'rm -rf "$work"'
start_xvfb 1280x1024x24
launcher_pid=
orca_pid=

cleanup() {
    local status=$ZORNITA_EXIT_STATUS
    stop_process "$orca_pid"
    stop_process "$launcher_pid"
    [ -z "${ZORNITA_ORCA_LOG:-}" ] || cp "$work/orca.debug" "$ZORNITA_ORCA_LOG" 2>/dev/null || true
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && [ -s "$work/orca.debug" ]; then
        echo "--- what Orca spoke"
        grep -a "SPEECH OUTPUT" "$work/orca.debug" || true
    fi
}
at_exit cleanup

await() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "orca.sh: $what did not come up" >&2
    return 1
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME" "$work/orca"

"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
launcher_pid=$!
await "the accessibility bus" 10 dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress
# What a desktop sets when its screen reader is on; browsers ask it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
    variant:boolean:true >/dev/null
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
    variant:boolean:true >/dev/null

cp "$a11y/orca-settings.json" "$work/orca/user-settings.conf"
"$python" "$a11y/orca_linebuffered.py" --replace -u "$work/orca" \
    --debug-file "$work/orca.debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
await "Orca" 60 grep -q "ORCA: Startup complete" "$work/orca.debug"

"$python" "$here/orca_page.py" "$engine" "$site" "$work/orca.debug"
