#!/usr/bin/env bash
# End-to-end conversion timings: statements of 100,000 and 1,000,000 rows in the us, eu and
# drcr styles converted by `build/ledrook` from the command line, beside the awk floor on the
# us files. Prints wall time, rows per second and peak memory (GNU time).
# Usage: bench/e2e.sh [ROWS...]      (default: 100000 1000000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
generator=${LEDROOK_STATEMENT_GENERATOR:-$root/../shared/bench/make_statement.py}
work=${WORKDIR:-/tmp/ledrook-e2e}
mkdir -p "$work"
rows_list=("$@")
[ ${#rows_list[@]} -gt 0 ] || rows_list=(100000 1000000)

cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DLEDROOK_TESTS=OFF >/dev/null
cmake --build "$root/build-release" --target ledrook -j"$(nproc)" >/dev/null
ledrook="$root/build-release/ledrook"
home="$work/home"   # a clean settings folder, as on a first start
mkdir -p "$home"

. "$root/bench/timed.sh"
measure() { # label rows command...
  local label=$1 rows=$2; shift 2
  local log="$work/time.log"
  XDG_CONFIG_HOME="$home" timed "$log" "$@"
  [ "$STATUS" -eq 0 ] || { echo "$label failed"; tail -5 "$log"; return 1; }
  local wall=$WALL rss=$RSS
  awk -v l="$label" -v r="$rows" -v w="$wall" -v m="$rss" \
    'BEGIN { printf "| %-22s | %9d | %7.2f s | %9.0f | %7.0f MiB |\n", l, r, w, r / w, m / 1024 }'
}

echo "| run                    |      rows |     wall |   rows/s |   peak mem |"
echo "|------------------------|-----------|----------|----------|------------|"
for rows in "${rows_list[@]}"; do
  for style in us eu drcr; do
    input="$work/${style}_${rows}.csv"
    [ -s "$input" ] || python3 "$generator" --rows "$rows" --style "$style" --seed 1 >"$input"
    measure "ledrook $style" "$rows" "$ledrook" "$input" "$work/out.iif"
  done
  # As scripts/ledrook runs it: the heap on huge pages.
  GLIBC_TUNABLES=glibc.malloc.hugetlb=1 measure "ledrook us, huge pages" "$rows" "$ledrook" "$work/us_${rows}.csv" "$work/out.iif"
  measure "awk floor us" "$rows" awk -f "$root/bench/iif_floor.awk" "$work/us_${rows}.csv"
done
