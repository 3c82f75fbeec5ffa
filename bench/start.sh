#!/usr/bin/env bash
# Start-up cost of the command line, side by side: `--version` and a conversion of a 1,000-row
# statement by this build's program and by another build of it (for example one of main before a
# change), run alternately so that both see the same load. Prints the mean wall and CPU time of
# each in milliseconds; on a busy machine the CPU time is the figure to compare.
# Usage: bench/start.sh OTHER_LEDROOK [RUNS]      (default 50 runs; this build: build/ledrook or
#        LEDROOK_BINARY)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
other=${1:?the other build\'s program}
runs=${2:-50}
ledrook=${LEDROOK_BINARY:-$root/build/ledrook}
shared=${LEDROOK_SHARED_BENCH:-$(cd "$(git -C "$root" rev-parse --git-common-dir)/../.." && pwd)/shared/bench}
work=${WORKDIR:-/tmp/ledrook-start}
mkdir -p "$work/home"
input="$work/us_1000.csv"
[ -s "$input" ] || python3 "$shared/make_statement.py" --rows 1000 --style us --seed 1 >"$input"

# Appends "wall cpu" in milliseconds (cpu: user + system) to the file named by the first argument.
run() {
  local times=$1; shift
  XDG_CONFIG_HOME="$work/home" /usr/bin/time -f '%e %U %S' -o "$work/one" "$@" >/dev/null 2>&1 \
    || { echo "failed: $*" >&2; exit 1; }
  awk '{ printf "%.0f %.0f\n", $1 * 1000, ($2 + $3) * 1000 }' "$work/one" >>"$times"
}

summary() { # label times-file
  awk -v l="$1" '{ w += $1; c += $2 } END { printf "| %-20s | %9.1f ms | %9.1f ms |\n", l, w / NR, c / NR }' "$2"
}

echo "| run                  |  mean wall   |   mean CPU   |"
echo "|----------------------|--------------|--------------|"
for task in version convert; do
  rm -f "$work/this.$task" "$work/other.$task"
  for ((i = 0; i < runs; i++)); do
    for side in this other; do
      program=$ledrook
      [ "$side" = this ] || program=$other
      if [ "$task" = version ]; then
        run "$work/$side.$task" "$program" --version
      else
        run "$work/$side.$task" "$program" "$input" "$work/$side.iif"
      fi
    done
  done
  summary "this, $task" "$work/this.$task"
  summary "other, $task" "$work/other.$task"
done
