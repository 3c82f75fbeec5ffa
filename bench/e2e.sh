#!/usr/bin/env bash
# End-to-end conversion timings: statements of 100,000 and 1,000,000 rows in the us, eu and
# drcr styles converted by the Release `ledrook` from the command line, each beside the one-pass
# C++ floor converter (`iif_naive.cpp` of the shared bench folder) on the same file, and the
# awk floor on the us files. Prints wall time, CPU time (user + system), rows per second, peak
# memory (GNU time) and heap allocations per row (counted by `alloc_count.cpp`, preloaded in a
# second run of the same conversion).
# Usage: bench/e2e.sh [ROWS...]      (default: 1000 100000 1000000)
# LEDROOK_BINARY=path times another build of the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The shared folder lies beside the primary checkout, which a worktree finds through git.
shared=${LEDROOK_SHARED_BENCH:-$(cd "$(git -C "$root" rev-parse --git-common-dir)/../.." && pwd)/shared/bench}
generator=${LEDROOK_STATEMENT_GENERATOR:-$shared/make_statement.py}
work=${WORKDIR:-/tmp/ledrook-e2e}
mkdir -p "$work"
rows_list=("$@")
[ ${#rows_list[@]} -gt 0 ] || rows_list=(1000 100000 1000000)

ledrook=${LEDROOK_BINARY:-}
if [ -z "$ledrook" ]; then
  cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DLEDROOK_TESTS=OFF >/dev/null
  cmake --build "$root/build-release" --target ledrook -j"$(nproc)" >/dev/null
  ledrook="$root/build-release/ledrook"
fi
g++ -O2 -shared -fPIC -o "$work/alloc_count.so" "$root/bench/alloc_count.cpp"
floor=""
if [ -f "$shared/iif_naive.cpp" ]; then
  g++ -O2 -std=c++17 -o "$work/iif_naive" "$shared/iif_naive.cpp"
  floor="$work/iif_naive"
fi
home="$work/home"   # a clean settings folder, as on a first start
mkdir -p "$home"

. "$root/bench/timed.sh"
measure() { # label rows command...
  local label=$1 rows=$2; shift 2
  local log="$work/time.log"
  XDG_CONFIG_HOME="$home" timed "$log" "$@"
  [ "$STATUS" -eq 0 ] || { echo "$label failed"; tail -5 "$log"; return 1; }
  local wall=$WALL cpu=$CPU rss=$RSS allocations=-
  if [ "${COUNT_ALLOCATIONS:-1}" = 1 ]; then
    rm -f "$work/allocations"
    XDG_CONFIG_HOME="$home" ALLOC_COUNT_FILE="$work/allocations" LD_PRELOAD="$work/alloc_count.so" "$@" >/dev/null 2>&1
    allocations=$(awk '{print $2}' "$work/allocations")
  fi
  awk -v l="$label" -v r="$rows" -v w="$wall" -v c="$cpu" -v m="$rss" -v a="$allocations" \
    'BEGIN { printf "| %-24s | %9d | %7.2f s | %7.2f s | %9.0f | %7.0f MiB | %s |\n", l, r, w, c, r / w, m / 1024,
             a == "-" ? "-" : sprintf("%.1f", a / r) }'
}

echo "| run                      |      rows |      wall |       CPU |   rows/s |   peak mem | allocations/row |"
echo "|--------------------------|-----------|-----------|-----------|----------|------------|-----------------|"
for rows in "${rows_list[@]}"; do
  for style in us eu drcr; do
    input="$work/${style}_${rows}.csv"
    [ -s "$input" ] || python3 "$generator" --rows "$rows" --style "$style" --seed 1 >"$input"
    measure "ledrook $style" "$rows" "$ledrook" "$input" "$work/out.iif"
    [ -z "$floor" ] || COUNT_ALLOCATIONS=0 measure "floor $style" "$rows" sh -c "$floor \"\$1\" >\"\$2\"" floor "$input" "$work/floor.iif"
  done
  # What each part of the memory policy buys, alone: a setting of the user's turns it off.
  GLIBC_TUNABLES=glibc.malloc.hugetlb=0 measure "ledrook us, no huge pages" "$rows" "$ledrook" "$work/us_${rows}.csv" "$work/out.iif"
  GLIBC_TUNABLES=glibc.malloc.arena_max=8 measure "ledrook us, heap per thread" "$rows" "$ledrook" "$work/us_${rows}.csv" "$work/out.iif"
  COUNT_ALLOCATIONS=0 measure "awk floor us" "$rows" awk -f "$root/bench/iif_floor.awk" "$work/us_${rows}.csv"
done
