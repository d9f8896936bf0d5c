#!/usr/bin/env bash
# Instructions of a start, counted by callgrind (steady where the clock is
# not), for the same programs as bench/startup.sh: from exec to the window
# mapped (the end of QXcbWindow::show), from there to the first paint flushed
# (the end of QBackingStore::flush), and the ratios to the yardsticks. The
# profiles stay in the output folder for callgrind_annotate.
#   bench/startup_instructions.sh [-b BUILD] [-o FOLDER] [CALCULATOR...]
# FOLDER defaults to build/startup-profiles; the rest as in bench/startup.sh.
set -euo pipefail
source "$(dirname "$0")/programs.sh"
for tool in valgrind Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "missing $tool (see the README)" >&2; exit 1; }
done

source "$(dirname "$0")/../tests/xvfb.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
start_xvfb

# The first number of a profile's summary line.
summary() { awk '/^summary:/ {print $2; exit}' "$1"; }

for i in "${!programs[@]}"; do
  profile=$out/start-$i.callgrind
  rm -f "$profile"*
  # Once the profile up to the first paint is written, the program is ended.
  XDG_RUNTIME_DIR=$work/runtime dbus-run-session -- bash -c '
    valgrind --tool=callgrind --callgrind-out-file="$1" \
      "--dump-after=QXcbWindow::show*" "--dump-after=QBackingStore::flush*" "$2" >/dev/null 2>"$3" &
    for _ in $(seq 600); do [ -s "$1.2" ] && break; sleep 0.1; done
    sleep 0.5
    kill $! 2>/dev/null; wait' start "$profile" "${programs[$i]}" "$work/log" 2>/dev/null || true
  [ -s "$profile.2" ] || { cat "$work/log" >&2; echo "no paint profile from ${programs[$i]}" >&2; exit 1; }
  echo "$i $(summary "$profile.1") $(summary "$profile.2")"
done >"$work/counts"

awk -v names="${programs[*]}" -v out="$out" '
  { map[$1] = $2 / 1e6; paint[$1] = ($2 + $3) / 1e6; count = NR }
  END {
    split(names, name, " ")
    w = 10
    for (p = 1; p <= count; p++) if (length(name[p]) + 12 > w) w = length(name[p]) + 12
    printf "%-" w "s %18s %18s %18s\n", "millions of instructions", "exec to map", "map to paint", "exec to paint"
    for (p = 0; p < count; p++)
      printf "%-" w "s %18.1f %18.1f %18.1f\n", name[p + 1], map[p], paint[p] - map[p], paint[p]
    print ""
    for (p = 2; p < count; p++)
      for (y = 1; y >= 0; y--)
        printf "%-" w "s %18.2f %18s %18.2f\n", name[p + 1] " / " (y ? "one label" : "empty"),
               map[p] / map[y], "", paint[p] / paint[y]
    print "\nprofiles: " out "/start-N.callgrind.1 (to the map) and .2 (to the first paint)"
  }' "$work/counts"
