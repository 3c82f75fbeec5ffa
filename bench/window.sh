#!/usr/bin/env bash
# The window against the command line on one statement: the command-line conversion's wall
# time and peak memory (GNU time), then the window's load, its sort by Amount and its peak
# memory (bench/window_load on the offscreen platform).
# Usage: bench/window.sh [ROWS]      (default: 1000000, us style)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
generator=${LEDROOK_STATEMENT_GENERATOR:-$root/../shared/bench/make_statement.py}
rows=${1:-1000000}
work=${WORKDIR:-/tmp/ledrook-window}
mkdir -p "$work/home"
input="$work/us_${rows}.csv"
[ -s "$input" ] || python3 "$generator" --rows "$rows" --style us --seed 1 >"$input"

build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEDROOK_TESTS=OFF -DLEDROOK_BENCH=ON >/dev/null
cmake --build "$build" --target ledrook window_load -j"$(nproc)" >/dev/null

XDG_CONFIG_HOME="$work/home" /usr/bin/time -f "command line: %e s wall, %M KiB peak" \
  "$build/ledrook" "$input" "$work/out.iif" 2>&1 >/dev/null | tail -1
XDG_CONFIG_HOME="$work/home" /usr/bin/time -f "window process: %e s wall, %M KiB peak" \
  "$build/bench/window_load" "$input" 2>&1
