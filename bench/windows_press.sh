#!/usr/bin/env bash
# The press's time to the drawn results under Wine: the program with its
# details window open against the window before it (the program built from
# REV, by default 7c2f178, the last commit without the details), side by side in one run. They take turns,
# ROUNDS starts each, PRESSES presses from reflection a start (the driver's
# press-times: from the click until every window has drawn), on the Xvfb
# server and in a fresh prefix of the Windows tests. Prints each one's
# medians in microseconds, to the main window's results drawn and to the
# details drawn too, and the ratios.
#   bench/windows_press.sh [build folder, default build/windows] [ROUNDS, default 5] [PRESSES, default 200] [REV]
set -euo pipefail
build=$(realpath "${1:-build/windows}")
rounds=${2:-5}
presses=${3:-200}
rev=${4:-7c2f178}
here=$(realpath "$(dirname "$0")")
program=$build/win/reflection-zy.exe
driver_exe=$build/tests/win/rzy_driver.exe
state="$build/bench-press"
source "$here/timing.sh"

# The window before the details, built from REV's sources into the build folder.
baseline="$build/baseline-$rev"
if [ ! -x "$baseline/build/win/reflection-zy.exe" ]; then
  rm -rf "$baseline"
  mkdir -p "$baseline/src"
  git -C "$here/.." archive "$rev" | tar -x -C "$baseline/src"
  icon=$(sed -n 's/^RZY_ICON_FILE:FILEPATH=//p' "$build/CMakeCache.txt")
  cmake -S "$baseline/src" -B "$baseline/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$baseline/src/cmake/mingw-w64-x86_64.cmake" -DRZY_BUILD_UI=OFF -DRZY_BUILD_BENCH=OFF \
    -DRZY_BUILD_TESTS=OFF -DRZY_ICON_FILE="$icon" >/dev/null
  cmake --build "$baseline/build" --target reflection-zy -j6 >/dev/null
fi
today=$baseline/build/win/reflection-zy.exe

"$here/../tests/win/setup.sh" "$state" >/dev/null
trap 'stop_program; "$here/../tests/win/teardown.sh" "$state" >/dev/null' EXIT
source "$here/../tests/win/wine.sh" "$state"
work="$state/times"
mkdir -p "$work"

# run WHO EXE [details]: one start, its presses' times appended to WHO's file.
run() {
  start_program "$2"
  if [ "${3:-}" == details ]; then
    window_origin "$(window_id)"
    xdotool mousemove $((origin_x + 200)) $((origin_y + 5)) click 3
    driver menu >/dev/null
    xdotool key e
    until [ "$(driver details)" == open ]; do sleep 0.1; done
  fi
  driver press-times 20 >/dev/null  # warm up
  driver press-times "$presses" >>"$work/$1"
  close_program
}
for _ in $(seq "$rounds"); do
  run details "$program" details
  run today "$today"
done
# Each file: a press a line, microseconds to the main window's results
# drawn, then to every window drawn.
declare -A us all
for who in details today; do
  us[$who]=$(cut -d' ' -f1 "$work/$who" | median)
  all[$who]=$(cut -d' ' -f2 "$work/$who" | median)
  printf '%-8s median %s µs a press to the main window'"'"'s results drawn, %s µs to every window drawn (%s presses)\n' \
    "$who:" "${us[$who]}" "${all[$who]}" "$(wc -l <"$work/$who")"
done
awk -v a="${us[details]}" -v b="${us[today]}" -v c="${all[details]}" -v d="${all[today]}" \
  'BEGIN {printf "ratios: %.2fx today'"'"'s press to the results, %.2fx to every window drawn\n", a / b, c / d}'
