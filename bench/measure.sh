#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Measures the game's start-up and memory against two reference windows under a private Xvfb:
# a bare Qt window, and the text floor (one widget that paints the game window's text in its
# fonts, textwindow.cpp). Launch until the window is mapped is timed on the X MapNotify event
# (mapwait.py), and until the window's first frame reaches the screen (X damage), each with the
# CPU time that the program's threads took until then, which a busy machine disturbs less; peak
# resident memory is read 1 s after the first frame. Runs alternate between the three programs,
# so that a passing load on the machine touches each alike, and medians are printed with the
# ratios. Then the instructions that each program runs until its first frame, counted once by
# callgrind: figures that do not depend on what else the machine runs. Last, the game's CPU use
# over 10 s, with the countdown off at the starting 400 ms and on at 10 ms.
# Usage: bench/measure.sh [build directory] [runs]
# Build with: cmake --preset release -DZORNITA_BENCHMARKS=ON && cmake --build --preset release
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
build=${1:-build/release}
runs=${2:-15}
game=$build/src/app/zornita
bare=$build/bench/barewindow
text=$build/bench/textwindow
mapwait=bench/mapwait.py

need_packages xvfb xdotool python3-xlib valgrind
for program in "$game" "$bare" "$text"; do
    [ -x "$program" ] || { echo "measure: build $program first" >&2; exit 1; }
done

start_xvfb 1280x800x24
pid=
at_exit '[ -z "$pid" ] || kill "$pid" 2>/dev/null'
clock_ticks=$(getconf CLK_TCK)

py() { /usr/bin/python3 -c "$@"; }
median() { py 'import statistics, sys; print(statistics.median(float(x) for x in sys.argv[1:]))' "$@"; }
ratio() { py "print(f'{$1 / $2:.2f}')"; }
mib() { py "print(f'{$1 / 1024:.1f}')"; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A maps cpus paints paint_cpus rss
names=(bare text game)
declare -A programs=([bare]=$bare [text]=$text [game]=$game)
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        read -r mapped_ms cpu_ms painted_ms paint_cpu_ms peak_kib _ _ \
            < <("$mapwait" "${programs[$name]}")
        maps[$name]+=" $mapped_ms" cpus[$name]+=" $cpu_ms"
        paints[$name]+=" $painted_ms" paint_cpus[$name]+=" $paint_cpu_ms" rss[$name]+=" $peak_kib"
    done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

declare -A map_median cpu_median paint_median paint_cpu_median rss_median
for name in "${names[@]}"; do
    map_median[$name]=$(median ${maps[$name]})
    cpu_median[$name]=$(median ${cpus[$name]})
    paint_median[$name]=$(median ${paints[$name]})
    paint_cpu_median[$name]=$(median ${paint_cpus[$name]})
    rss_median[$name]=$(median ${rss[$name]})
done
printf 'median of %s runs      %10s %10s %10s %11s %11s\n' "$runs" bare text game game/text game/bare
printf 'launch to mapped      %7.0f ms %7.0f ms %7.0f ms %11s %11s\n' \
    "${map_median[bare]}" "${map_median[text]}" "${map_median[game]}" \
    "$(ratio "${map_median[game]}" "${map_median[text]}")" \
    "$(ratio "${map_median[game]}" "${map_median[bare]}")"
printf 'CPU until mapped      %7.0f ms %7.0f ms %7.0f ms %11s %11s\n' \
    "${cpu_median[bare]}" "${cpu_median[text]}" "${cpu_median[game]}" \
    "$(ratio "${cpu_median[game]}" "${cpu_median[text]}")" \
    "$(ratio "${cpu_median[game]}" "${cpu_median[bare]}")"
printf 'launch to first paint %7.0f ms %7.0f ms %7.0f ms %11s %11s\n' \
    "${paint_median[bare]}" "${paint_median[text]}" "${paint_median[game]}" \
    "$(ratio "${paint_median[game]}" "${paint_median[text]}")" \
    "$(ratio "${paint_median[game]}" "${paint_median[bare]}")"
printf 'CPU until first paint %7.0f ms %7.0f ms %7.0f ms %11s %11s\n' \
    "${paint_cpu_median[bare]}" "${paint_cpu_median[text]}" "${paint_cpu_median[game]}" \
    "$(ratio "${paint_cpu_median[game]}" "${paint_cpu_median[text]}")" \
    "$(ratio "${paint_cpu_median[game]}" "${paint_cpu_median[bare]}")"
printf 'peak resident memory %6s MiB %6s MiB %6s MiB %11s %11s\n' \
    "$(mib "${rss_median[bare]}")" "$(mib "${rss_median[text]}")" "$(mib "${rss_median[game]}")" \
    "$(ratio "${rss_median[game]}" "${rss_median[text]}")" \
    "$(ratio "${rss_median[game]}" "${rss_median[bare]}")"

# Instructions until the first frame. Slowed down some fifty times, a program on a busy machine
# may need far longer than mapwait's usual wait.
instructions() {
    local counts
    counts=$(mktemp)
    "$mapwait" --timeout 300 --end-at-paint \
        valgrind --tool=callgrind --callgrind-out-file="$counts" "$1" >/dev/null 2>&1 \
        || { echo "measure: callgrind counted nothing for $1" >&2; rm -f "$counts"; return 1; }
    awk '/^summary:/ { print $2 }' "$counts"
    rm -f "$counts"
}
declare -A counts
for name in "${names[@]}"; do
    counts[$name]=$(instructions "${programs[$name]}")
done
millions() { py "print(f'{$1 / 1e6:.1f}')"; }
printf 'instructions to paint %8s M %8s M %8s M %11s %11s\n' \
    "$(millions "${counts[bare]}")" "$(millions "${counts[text]}")" \
    "$(millions "${counts[game]}")" \
    "$(ratio "${counts[game]}" "${counts[text]}")" "$(ratio "${counts[game]}" "${counts[bare]}")"

# CPU of the running program over 10 s, as a percentage of one core.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
cpu_over_10s() {
    local before after
    before=$(cpu_ticks)
    sleep 10
    after=$(cpu_ticks)
    py "print(f'{($after - $before) / $clock_ticks / 10 * 100:.2f}')"
}
# Starts a program and leaves it running; sets pid and window.
launch() { read -r _ _ _ _ _ pid window < <("$mapwait" --keep "$@"); }
stop() {
    kill "$pid"
    # Not this shell's child, so it cannot be waited for; a zombie left to init counts as gone.
    for _ in $(seq 100); do
        [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null || echo Z)" = Z ] && break
        sleep 0.05
    done
    pid=
}

launch "$bare"
bare_idle=$(cpu_over_10s)
stop
launch "$bare" ticking
bare_ticking=$(cpu_over_10s)
stop

launch "$game"
game_idle=$(cpu_over_10s)
# The countdown switch and twelve presses of "Faster" take the period to 10 ms.
xdotool mousemove --window "$window" 575 520 click 1
for _ in $(seq 12); do xdotool mousemove --window "$window" 585 555 click 1; done
sleep 0.5
game_countdown=$(cpu_over_10s)
stop

echo "CPU over 10 s, % of one core: bare window idle $bare_idle, game idle at 400 ms $game_idle, game with the countdown at 10 ms $game_countdown"
echo "for reference: a bare window whose line edit is rewritten every 10 ms uses $bare_ticking% of one core"
