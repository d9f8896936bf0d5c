#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a window with one label
# built the same way (bench/win): the two take turns, RUNS starts each, with
# the wineserver kept running, on the Xvfb server and in a fresh prefix of
# the Windows tests (made in the build folder). For each: the median time
# from launch until the window is mapped, and the median resident memory
# once it has been up for half a second; then the program's ratios.
#   bench/windows_startup.sh [build folder, default build/windows] [RUNS, default 15] [PROGRAM]
set -euo pipefail
build=${1:-build/windows}
runs=${2:-15}
program=${3:-$build/win/reflection-zy.exe}
yardstick=$build/bench/win/one_label_window.exe
here=$(dirname "$0")
state="$build/bench-wine"
source "$here/timing.sh"
"$here/../tests/win/setup.sh" "$state" >/dev/null
trap 'wineserver -k 2>/dev/null || true; "$here/../tests/win/teardown.sh" "$state" >/dev/null' EXIT
source "$here/../tests/win/wine.sh" "$state"
wineserver -p
work="$state/times"
mkdir -p "$work"

# start TITLE EXE: prints the milliseconds to the mapped window and the
# kilobytes resident half a second later; ends the program.
start() {
  local title=$1 begin end
  begin=$(date +%s%N)
  wine "$2" >/dev/null 2>&1 &
  local pid=$!
  until_viewable "$title" "$pid" "$2"
  end=$(date +%s%N)
  sleep 0.5
  local rss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - begin) / 1000000 )) $rss"
}

# The first starts of a prefix are slower; they are not counted.
start "One label" "$yardstick" >/dev/null
start "Reflection - Z - Y" "$program" >/dev/null
for _ in $(seq "$runs"); do
  start "Reflection - Z - Y" "$program" >>"$work/program"
  start "One label" "$yardstick" >>"$work/yardstick"
done
declare -A ms kb
for who in program yardstick; do
  ms[$who]=$(cut -d' ' -f1 "$work/$who" | median)
  kb[$who]=$(cut -d' ' -f2 "$work/$who" | median)
  printf '%-10s median %s ms to the window (%s), %s KB resident\n' "$who:" "${ms[$who]}" \
    "$(cut -d' ' -f1 "$work/$who" | sort -n | tr '\n' ' ' | sed 's/ $//')" "${kb[$who]}"
done
awk -v a="${ms[program]}" -v b="${ms[yardstick]}" -v c="${kb[program]}" -v d="${kb[yardstick]}" \
  'BEGIN {printf "ratios: %.2fx the time, %.2fx the memory\n", a / b, c / d}'
echo "program file: $(stat -c %s "$program") bytes"
