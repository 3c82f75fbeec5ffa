# Sourced by the timing scripts. `timed LOG COMMAND...` runs the command under GNU time with
# its output discarded and sets STATUS (exit status), WALL (seconds), CPU (user + system
# seconds) and RSS (peak KiB).
timed() {
  local log=$1; shift
  /usr/bin/time -v "$@" >/dev/null 2>"$log"
  STATUS=$?
  WALL=$(awk -F': ' '/Elapsed \(wall clock\)/ {split($2, t, ":"); s = 0; for (i = 1; i <= length(t); i++) s = s * 60 + t[i]; print s}' "$log")
  RSS=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$log")
  CPU=$(awk -F': ' '/User time|System time/ {s += $2} END {print s}' "$log")
}
