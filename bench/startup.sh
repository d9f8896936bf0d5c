#!/usr/bin/env bash
# Start-up time to the window shown, the calculator beside an empty Qt window:
# the median of RUNS launches each, in a private Xvfb server. Both are timed
# the same way (polling the server every 5 ms), so the comparison is fair.
#   bench/startup.sh [build folder, default build/release] [RUNS, default 15]
set -euo pipefail
build=${1:-build/release}
runs=${2:-15}

source "$(dirname "$0")/../tests/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb

# Milliseconds from launch until a viewable window with this title exists.
time_to_window() {
  local program=$1 title=$2 start end
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  local pid=$!
  local tries=0
  until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005
    tries=$((tries + 1))
    [ "$tries" -lt 2000 ] || { echo "no window from $program" >&2; kill "$pid"; exit 1; }
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo $(( (end - start) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

for _ in $(seq "$runs"); do time_to_window "$build/ui/reflection-zy" "Reflection - Z - Y"; done >"$work/calc"
for _ in $(seq "$runs"); do time_to_window "$build/bench/empty_window" "Empty Qt window"; done >"$work/empty"
calc=$(median <"$work/calc")
empty=$(median <"$work/empty")
echo "calculator:   median ${calc} ms over $runs runs ($(sort -n "$work/calc" | tr '\n' ' '))"
echo "empty window: median ${empty} ms over $runs runs ($(sort -n "$work/empty" | tr '\n' ' '))"
awk -v c="$calc" -v e="$empty" 'BEGIN {printf "ratio: %.2f\n", c / e}'
