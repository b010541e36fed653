#!/usr/bin/env bash
# Measures the game against a bare Qt window under a private Xvfb: launch until the window is
# mapped and peak resident memory (medians over several runs, and the ratio game/bare), then the
# game's CPU use over 10 s with the countdown on at 10 ms and off at the starting 400 ms.
# Usage: bench/measure.sh [build directory] [runs]   (build with: cmake --build --preset default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
runs=${2:-7}
game=$build/src/app/zornita
bare=$build/bench/barewindow

for tool in Xvfb xwininfo xdotool python3; do
    command -v "$tool" >/dev/null || { echo "measure: $tool is missing (apt-get install xvfb x11-utils xdotool python3)" >&2; exit 1; }
done
[ -x "$game" ] && [ -x "$bare" ] || { echo "measure: build $game and $bare first" >&2; exit 1; }

# Xvfb picks a free display itself and tells which.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -f "$displayfile"; }
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$displayfile")
clock_ticks=$(getconf CLK_TCK)

now_ms() { date +%s%3N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Starts a program and waits until its window is viewable; sets pid, window, mapped_ms and
# peak_kib.
launch() {
    local program=$1 title=$2 start
    shift 2
    window=
    start=$(now_ms)
    "$program" "$@" >/dev/null 2>&1 &
    pid=$!
    until window=$(xwininfo -name "$title" 2>/dev/null | awk '/Window id:/ { print $4 }') \
        && [ -n "$window" ] && xwininfo -id "$window" | grep -q 'IsViewable'; do
        kill -0 "$pid" 2>/dev/null || { echo "measure: $program ended before its window showed" >&2; exit 1; }
        (( $(now_ms) - start < 30000 )) || { echo "measure: no window from $program" >&2; exit 1; }
    done
    mapped_ms=$(( $(now_ms) - start ))
    sleep 1 # the first paint and whatever start-up defers
    peak_kib=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
}

stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=; }

median() { python3 -c 'import statistics, sys; print(statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }

# Runs alternate between the two programs, so that a passing load on the machine touches both.
declare -A maps rss
for _ in $(seq "$runs"); do
    for name in bare game; do
        program=$bare title=bare
        [ "$name" = game ] && program=$game title=Зорнита
        launch "$program" "$title"
        stop
        maps[$name]+=" $mapped_ms" rss[$name]+=" $peak_kib"
    done
done

map_bare=$(median ${maps[bare]}) map_game=$(median ${maps[game]})
rss_bare=$(median ${rss[bare]}) rss_game=$(median ${rss[game]})
printf 'launch to mapped window, median of %s runs: bare %.0f ms, game %.0f ms, ratio %.2f\n' \
    "$runs" "$map_bare" "$map_game" "$(python3 -c "print($map_game / $map_bare)")"
printf 'peak resident memory, median of %s runs:     bare %.1f MiB, game %.1f MiB, ratio %.2f\n' \
    "$runs" "$(python3 -c "print($rss_bare / 1024)")" "$(python3 -c "print($rss_game / 1024)")" \
    "$(python3 -c "print($rss_game / $rss_bare)")"

# CPU of one process over 10 s, as a percentage of one core.
cpu_over_10s() {
    local before after
    before=$(cpu_ticks "$pid")
    sleep 10
    after=$(cpu_ticks "$pid")
    python3 -c "print(f'{($after - $before) / $clock_ticks / 10 * 100:.2f}')"
}

launch "$bare" bare
bare_idle=$(cpu_over_10s)
stop
launch "$bare" bare ticking
bare_ticking=$(cpu_over_10s)
stop
launch "$bare" bare caption
caption_kib=$peak_kib
stop

launch "$game" Зорнита
game_idle=$(cpu_over_10s)
# The countdown switch and twelve presses of "Faster" take the period to 10 ms.
xdotool mousemove --window "$window" 575 520 click 1
for _ in $(seq 12); do xdotool mousemove --window "$window" 585 555 click 1; done
sleep 0.5
game_countdown=$(cpu_over_10s)
stop

echo "CPU over 10 s, % of one core: bare window idle $bare_idle, game idle at 400 ms $game_idle, game with the countdown at 10 ms $game_countdown"
echo "for reference: a bare window with one 80 px caption peaks at $(python3 -c "print(f'{$caption_kib / 1024:.1f}')") MiB; one whose line edit is rewritten every 10 ms uses $bare_ticking% of one core"
