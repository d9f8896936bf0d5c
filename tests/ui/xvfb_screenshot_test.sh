#!/usr/bin/env bash
# Starts the real program in its own Xvfb server, checks that its window comes
# up at the window's size from the control table and is not blank, and compares it with the reviewed
# pictures: fresh with docs/screenshot-fresh.png, and after 0.5 at 30° typed
# and Reflection's button clicked with docs/screenshot.png. Keeps both
# screenshots, and the differences where there are any; and that the style
# named with -style replaces the classic one. Also checks that
# without any display it says so in one line and fails.
set -euo pipefail
program=$1
out_dir=$2
docs=$3
caption="Reflection - Z - Y"

for tool in Xvfb xwininfo import convert compare xdotool; do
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

info=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$info")
height=$(awk '/Height:/ {print $2}' <<<"$info")
echo "window $window: ${width}x${height}"
[ "$width" -eq 757 ] && [ "$height" -eq 426 ] || { echo "FAIL: expected 757x426"; exit 1; }

same_as_reviewed() { matches_reviewed "$window" "$@"; }

same_as_reviewed "$out_dir/screenshot-fresh.png" "$docs/screenshot-fresh.png"
import -window root "$out_dir/screenshot-root.png"

# As a user would: Tab into the magnitude, type, Tab, type, click Calculate.
xdotool windowfocus --sync "$window"
xdotool key Tab type 0.5
xdotool key Tab type 30
xdotool mousemove --window "$window" 376 112 click 1 mousemove 0 0
same_as_reviewed "$out_dir/screenshot.png" "$docs/screenshot.png"

kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# A style the user names wins over the classic one: Fusion draws other boxes
# and buttons.
"$program" -style Fusion >"$work/fusion.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/fusion.log"; exit 1; }
# Painted (the title's red is there) and not in the classic look.
for _ in $(seq 10); do
  import -window "$window" "$out_dir/screenshot-fusion.png"
  differing=$(pixels_apart "$out_dir/screenshot-fusion.png" "$docs/screenshot-fresh.png")
  red=$(convert "$out_dir/screenshot-fusion.png" txt:- | grep -c '#C00000' || true)
  [ "$red" -gt 100 ] && [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -gt 1000 ] && break
  sleep 0.5
done
echo "with -style Fusion: $differing pixels differ from the classic look"
[[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -gt 1000 ] || { echo "FAIL: -style Fusion was not taken"; exit 1; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "screenshots: $out_dir/screenshot-fresh.png, $out_dir/screenshot.png"
