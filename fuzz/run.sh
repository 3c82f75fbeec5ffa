#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for the given number of
# seconds (default 5) on a copy of its seed corpus. Any crash or sanitizer report fails.
set -euo pipefail
seconds=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEDROOK_TESTS=OFF -DLEDROOK_FUZZ=ON -DLEDROOK_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

status=0
for target in "$build"/fuzz/*_fuzzer; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  work="$build/corpus-work/$name"
  mkdir -p "$work"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -n "$root/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  fi
  echo "-- $name (${seconds}s)"
  UBSAN_OPTIONS=halt_on_error=1 LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp" "$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=0 "$work" >"$build/$name.log" 2>&1 || {
      echo "FAIL: $name (log: $build/$name.log)"; tail -40 "$build/$name.log"; status=1; }
done
exit $status
