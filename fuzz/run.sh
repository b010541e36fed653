#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zornita developers
# Builds the integer-text fuzzer with clang, replays every input of regressions/ (texts that once
# made it fail, each named for what it holds), then fuzzes for the given number of seconds
# (default 60). New inputs go to a scratch directory; the committed seed corpus stays as it is.
set -euo pipefail
cd "$(dirname "$0")"
. ../scripts/lib.sh
seconds=${1:-60}

need_packages clang-14 libclang-rt-14-dev cmake ninja-build

build=../build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build"
scratch=$(mktemp -d)
at_exit 'rm -rf "$scratch" "$scratch.log"'
if ! "$build/fuzz_inttext" regressions/* >"$scratch.log" 2>&1; then
    tail -n 40 "$scratch.log"
    echo "fuzz: a regression input fails again" >&2
    exit 1
fi
echo "fuzz: $(ls regressions | wc -l) regression inputs replayed"
status=0
"$build/fuzz_inttext" "$scratch" corpus -max_total_time="$seconds" -print_final_stats=1 \
    >"$scratch.log" 2>&1 || status=$?
grep -E '^(stat::number_of_executed_units|stat::new_units_added|==[0-9]+==|SUMMARY)|for the text' "$scratch.log" || true
if [ "$status" -ne 0 ]; then
    tail -n 40 "$scratch.log"
    echo "fuzz: the integer-text fuzzer failed (exit $status)" >&2
fi
exit "$status"
