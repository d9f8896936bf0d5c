#!/usr/bin/env bash
# Start-up of the calculator against two yardsticks, an empty Qt window and a
# Qt window holding one label (the floor of any window that shows text), in
# one private Xvfb server. The programs take turns, round after round, so that
# a busy machine slows them alike; each start gets its own session bus. For
# each program: the medians, and the quartiles as a measure of noise, of the
# time from exec to its window mapped, to its first paint, its resident
# memory once idle, and the processor time its threads had used by the first
# paint (which a busy machine lengthens less than the clock's); then the
# calculator's ratios to both yardsticks.
#   bench/startup.sh [-n RUNS] [-b BUILD] [CALCULATOR...]
# RUNS defaults to 21, BUILD to build/release; CALCULATOR to BUILD's program.
# Give several calculators (another build's, say) to compare them in one run.
set -euo pipefail
source "$(dirname "$0")/programs.sh"
probe=$build/bench/startup_probe
[ -x "$probe" ] || { echo "missing $probe (it needs libxcb-damage0-dev; see the README)" >&2; exit 1; }
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "missing $tool (see the README)" >&2; exit 1; }
done

source "$(dirname "$0")/../tests/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
start_xvfb

count=${#programs[@]}
for round in $(seq 0 $((runs - 1))); do
  for turn in $(seq 0 $((count - 1))); do
    i=$(((round + turn) % count))
    line=$(XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- "$probe" "${programs[$i]}" 2>/dev/null) ||
      { echo "run $round of ${programs[$i]} failed" >&2; exit 1; }
    echo "$i $line"
  done
done >"$work/runs"

echo "$runs runs each, medians (quartiles in brackets)"
awk -v count="$count" -v names="${programs[*]}" '
  function sortn(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
  }
  function q(a, n, f,   x) { x = 1 + (n - 1) * f; return a[int(x)] + (x - int(x)) * (a[int(x) + 1] - a[int(x)]) }
  { n[$1]++; v[$1, 1, n[$1]] = $2 / 1000; v[$1, 2, n[$1]] = $3 / 1000; v[$1, 3, n[$1]] = $4 / 1024; v[$1, 4, n[$1]] = $5 / 1000 }
  END {
    split(names, name, " ")
    w = 10
    for (p = 1; p <= count; p++) if (length(name[p]) + 12 > w) w = length(name[p]) + 12
    printf "%-" w "s %22s %22s %22s %22s\n", "program", "map (ms)", "first paint (ms)", "memory (MiB)", "CPU to paint (ms)"
    for (p = 0; p < count; p++) {
      line = sprintf("%-" w "s", name[p + 1])
      for (m = 1; m <= 4; m++) {
        delete a
        for (r = 1; r <= n[p]; r++) a[r] = v[p, m, r]
        sortn(a, n[p])
        med[p, m] = q(a, n[p], 0.5)
        line = line sprintf(" %8.1f [%5.1f-%5.1f]", med[p, m], q(a, n[p], 0.25), q(a, n[p], 0.75))
      }
      print line
    }
    print ""
    printf "%-" w "s %22s %22s %22s %22s\n", "ratio", "map", "first paint", "memory", "CPU to paint"
    for (p = 2; p < count; p++) {
      for (y = 1; y >= 0; y--) {
        line = sprintf("%-" w "s", name[p + 1] " / " (y ? "one label" : "empty"))
        for (m = 1; m <= 4; m++) line = line sprintf(" %22.2f", med[p, m] / med[y, m])
        print line
      }
    }
  }' "$work/runs"
