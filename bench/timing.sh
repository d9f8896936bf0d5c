# Shell helpers for the start-up benchmarks; source this file.
# time_to_window TITLE COMMAND...: milliseconds from launch until a viewable
#   window TITLE exists (polling the X server every 5 ms); ends the program.
# median: the median of the numbers on standard input, one a line.

time_to_window() {
  local title=$1 start end tries=0
  shift
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005
    tries=$((tries + 1))
    [ "$tries" -lt 2000 ] || { echo "no window from $*" >&2; kill "$pid"; exit 1; }
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
