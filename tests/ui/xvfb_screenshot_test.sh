#!/usr/bin/env bash
# Starts the real program in its own Xvfb server, checks that its window comes
# up at the design's size and is not blank, and keeps a screenshot. Also
# checks that without any display it says so in one line and fails.
set -euo pipefail
program=$1
out_dir=$2
caption="Reflection - Z - Y"

for tool in Xvfb xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done

source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT

# Without a display: one clear line, and a failure.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" >"$work/out" 2>"$work/err"
status=$?
set -e
cat "$work/err"
[ "$status" -ne 0 ] || { echo "FAIL: started without a display"; exit 1; }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: expected one line without a display"; exit 1; }
grep -q "cannot open the window" "$work/err"

start_xvfb
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/app.log"; exit 1; }
sleep 1  # let it paint

info=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
echo "window $window: ${width}x${height}"
[ "$width" -eq 757 ] && [ "$height" -eq 426 ] || { echo "FAIL: expected 757x426"; exit 1; }

import -window "$window" "$out_dir/screenshot.png"
import -window root "$out_dir/screenshot-root.png"
check_screenshot "$out_dir/screenshot.png"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "screenshot: $out_dir/screenshot.png"
