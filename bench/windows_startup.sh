#!/usr/bin/env bash
# Start-up time of the Windows program under Wine to its window shown, beside
# Wine's own Notepad: the median of RUNS launches each, on the Xvfb server
# and in a fresh prefix of the Windows tests (made in the build folder).
#   bench/windows_startup.sh [build folder, default build/windows] [RUNS, default 15]
set -euo pipefail
build=${1:-build/windows}
runs=${2:-15}
here=$(dirname "$0")
state="$build/bench-wine"
source "$here/timing.sh"
"$here/../tests/win/setup.sh" "$state"
trap '"$here/../tests/win/teardown.sh" "$state" >/dev/null' EXIT
source "$here/../tests/win/wine.sh" "$state"
work="$state/times"
mkdir -p "$work"

# The first start of a prefix is slower; it is not counted.
time_to_window "Untitled - Notepad" wine notepad >/dev/null
for _ in $(seq "$runs"); do time_to_window "Reflection - Z - Y" wine "$build/win/reflection-zy.exe"; done >"$work/calc"
for _ in $(seq "$runs"); do time_to_window "Untitled - Notepad" wine notepad; done >"$work/notepad"
calc=$(median <"$work/calc")
notepad=$(median <"$work/notepad")
echo "calculator: median ${calc} ms over $runs runs ($(sort -n "$work/calc" | tr '\n' ' '))"
echo "notepad:    median ${notepad} ms over $runs runs ($(sort -n "$work/notepad" | tr '\n' ' '))"
echo "program file: $(stat -c %s "$build/win/reflection-zy.exe") bytes"
