#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Runs the game as a screen reader meets it: on a private X server and D-Bus session with the
# accessibility bus up, then drives it from outside through AT-SPI with atspi_test.py; or, with
# --orca, plays it with the keyboard alone under Orca, the screen reader of Linux desktops, and
# checks with orca_test.py what Orca speaks (its debug log's "SPEECH OUTPUT" lines: no speech
# server is needed).
# Usage: atspi_test.sh [--orca] path/to/zornita
# Exits 77 (skipped) when a tool it needs is missing, non-zero when a check fails.
set -euo pipefail

orca=
if [ "${1:-}" = --orca ]; then
    orca=yes
    shift
fi
test_name=a11y.atspi
[ -z "$orca" ] || test_name=a11y.orca

skip() {
    echo "$test_name: skipped: $*"
    exit 77
}

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
    echo "usage: $0 [--orca] path/to/zornita" >&2
    exit 2
fi
game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
# Debian's pyatspi lives in the system interpreter, whatever python3 comes first on PATH.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher

command -v Xvfb >/dev/null || skip "Xvfb is missing (Debian: xvfb)"
command -v dbus-daemon >/dev/null || skip "dbus-daemon is missing (Debian: dbus-daemon)"
command -v dbus-send >/dev/null || skip "dbus-send is missing (Debian: dbus-bin)"
[ -x "$launcher" ] || skip "$launcher is missing (Debian: at-spi2-core)"
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    skip "pyatspi is missing (Debian: python3-pyatspi)"
fi
if [ -n "$orca" ]; then
    [ -x /usr/bin/orca ] || skip "orca is missing (Debian: orca)"
    command -v xdotool >/dev/null || skip "xdotool is missing (Debian: xdotool)"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zornita-a11y.XXXXXX")
at_exit 'rm -rf "$work"'
bus_pid=
launcher_pid=
game_pid=
client_pid=
orca_pid=

# Every process below the given one, deepest first; read from /proc so no tool is needed.
descendants() {
    local parent=$1 stat line rest fields
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        rest=${line##*) }
        read -ra fields <<<"$rest"
        if [ "${fields[1]}" = "$parent" ]; then
            local child=${stat#/proc/}
            child=${child%/stat}
            descendants "$child"
            echo "$child"
        fi
    done
}

# The registry daemon, which the accessibility bus starts on demand and which leaves the
# launcher's process tree: asked of that bus by name, while it is still up.
registry_pid() {
    local address
    [ -n "$launcher_pid" ] || return 0
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null) || return 0
    dbus-send --bus="${address//[[:space:]]/}" --print-reply=literal --dest=org.freedesktop.DBus \
        /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        string:org.a11y.atspi.Registry 2>/dev/null | sed -n 's/.*uint32 \([0-9]*\).*/\1/p' || true
}

# Stops what the test started; registered after start_xvfb, so it runs before the X server stops.
cleanup() {
    local status=$ZORNITA_EXIT_STATUS pid registry
    stop_process "$client_pid"
    registry=$(registry_pid)
    stop_process "$game_pid"
    stop_process "$orca_pid"
    stop_process "$registry"
    if [ -n "$launcher_pid" ]; then
        for pid in $(descendants "$launcher_pid") "$launcher_pid"; do
            stop_process "$pid"
        done
    fi
    stop_process "$bus_pid"
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        if [ -s "$work/orca.debug" ]; then
            echo "--- what Orca spoke"
            grep -a "SPEECH OUTPUT" "$work/orca.debug" || true
        fi
        for log in "$work"/*.log; do
            [ -s "$log" ] && { echo "--- ${log##*/}"; cat "$log"; }
        done
    fi
}
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to the given seconds for a command to succeed.
await() {
    local what=$1 seconds=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "$test_name: $what did not come up" >&2
    return 1
}

start_xvfb 1024x768x24
at_exit cleanup

# A session bus of our own, without service files: nothing starts behind our back.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
{
    read -r address
    read -r bus_pid
} < <(dbus-daemon --config-file="$work/session.conf" --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS=$address

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export GSETTINGS_BACKEND=memory

"$launcher" --launch-immediately --a11y=1 >"$work/launcher.log" 2>&1 &
launcher_pid=$!
await "the accessibility bus" 10 dbus-send --session --print-reply --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress

client=atspi_test.py
if [ -n "$orca" ]; then
    # Orca with settings of its own (no speech server: it logs what it would say), in a home of
    # its own, started before the game as on a desktop.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
    mkdir -p "$HOME" "$work/orca"
    cp "$here/orca-settings.json" "$work/orca/user-settings.conf"
    "$python" "$here/orca_linebuffered.py" --replace -u "$work/orca" \
        --debug-file "$work/orca.debug" >"$work/orca.log" 2>&1 &
    orca_pid=$!
    await "Orca" 60 grep -q "ORCA: Startup complete" "$work/orca.debug"
    client=orca_test.py
fi

# Started as on a desktop: the game finds the accessibility bus by itself. Only the platform is
# set, since the test presets ask for offscreen.
QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# In the background, so that a signal reaches the trap at once rather than after the client.
# The window resource's reader, for orca_test.py.
PYTHONPATH=$here/../../src/window \
    "$python" "$here/$client" "$game_pid" ${orca:+"$work/orca.debug"} &
client_pid=$!
wait "$client_pid"
