#!/usr/bin/env bash
# Start-up time to the window shown, the calculator beside an empty Qt window:
# the median of RUNS launches each, in a private Xvfb server. Both are timed
# the same way (polling the server every 5 ms), so the comparison is fair.
#   bench/startup.sh [build folder, default build/release] [RUNS, default 15]
set -euo pipefail
build=${1:-build/release}
runs=${2:-15}

source "$(dirname "$0")/../tests/xvfb.sh"
source "$(dirname "$0")/timing.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb

for _ in $(seq "$runs"); do time_to_window "Reflection - Z - Y" "$build/ui/reflection-zy"; done >"$work/calc"
for _ in $(seq "$runs"); do time_to_window "Empty Qt window" "$build/bench/empty_window"; done >"$work/empty"
calc=$(median <"$work/calc")
empty=$(median <"$work/empty")
echo "calculator:   median ${calc} ms over $runs runs ($(sort -n "$work/calc" | tr '\n' ' '))"
echo "empty window: median ${empty} ms over $runs runs ($(sort -n "$work/empty" | tr '\n' ' '))"
awk -v c="$calc" -v e="$empty" 'BEGIN {printf "ratio: %.2f\n", c / e}'
