#!/usr/bin/env bash
# Cost of hostile inputs: each file of bench/make_hostile.py converted by `build/ledrook` from
# the command line. Prints exit status, wall time and peak memory (GNU time); the goals are
# 5 s and 512 MB for every input, and for the 2,000 statements at most 3 times the time of
# the same rows in one file. Then the million-column line once more under a 300 MB address
# space limit, which must end with a message and exit status 1, never a signal.
# Usage: bench/hostile.sh [BUILD_DIR]   (default: build)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
ledrook="$build/ledrook"
work=${WORKDIR:-/tmp/ledrook-hostile}
home="$work/home"
mkdir -p "$work" "$home"

make() { # kind file
  [ -e "$work/$2" ] || python3 "$root/bench/make_hostile.py" "$1" "$work/$2"
}
make limit-blanks limit-blanks.xlsx
make limit-cells limit-cells.xlsx
make long-line long-line.csv
make wide-line wide-line.csv
make shared-strings shared-strings.xlsx
make whitespace whitespace.xlsx
make huge-string huge-string.xlsx
make far-column far-column.xlsx
make zero-bytes zero-bytes.csv
make sparse sparse.csv
make random-bytes random-bytes.csv
make carriage-returns carriage-returns.csv
make cr-40mb cr-40mb.csv
make two-wide-lines two-wide-lines.csv
make row-attributes row-attributes.xlsx
make row-attributes-1m row-attributes-1m.xlsx
make nested-elements nested-elements.xlsx
make namespaces namespaces.xlsx
make many-files many

. "$root/bench/timed.sh"
measure() { # label command...
  local label=$1; shift
  XDG_CONFIG_HOME="$home" timed "$work/time.log" "$@"
  awk -v l="$label" -v s="$STATUS" -v w="$WALL" -v m="$RSS" \
    'BEGIN { printf "| %-28s | %4d | %7.2f s | %7.0f MiB |\n", l, s, w, m / 1024 }'
}

echo "| input                        | exit |     wall |   peak mem |"
echo "|------------------------------|------|----------|------------|"
for input in long-line.csv wide-line.csv shared-strings.xlsx whitespace.xlsx huge-string.xlsx far-column.xlsx \
  limit-blanks.xlsx limit-cells.xlsx zero-bytes.csv sparse.csv random-bytes.csv carriage-returns.csv cr-40mb.csv \
  two-wide-lines.csv row-attributes.xlsx row-attributes-1m.xlsx nested-elements.xlsx \
  namespaces.xlsx; do
  measure "$input" "$ledrook" "$work/$input" "$work/out.iif"
done
measure "200,000 rows in one file" "$ledrook" "$work/many/one.csv" "$work/out.iif"
measure "the same in 2,000 files" "$ledrook" "$work"/many/s*.csv "$work/out.iif"
( ulimit -v 300000; XDG_CONFIG_HOME="$home" "$ledrook" "$work/wide-line.csv" "$work/out.iif" >/dev/null 2>"$work/oom.log"; \
  echo "million columns under 300 MB: exit $? ($(head -c 200 "$work/oom.log" | tr '\n' ' '))" )
