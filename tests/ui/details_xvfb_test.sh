#!/usr/bin/env bash
# The details window of the real program in its own Xvfb server, as a user
# opens it: the Menu key, Shift+F10 and a right click on the main window, each
# menu's one item taken with the keyboard. The details come up beside the
# main window, match docs/screenshot-details.png after 0.5 at 30° with a
# frequency, close from the menu and open again.
set -euo pipefail
program=$1
out_dir=$2
docs=$3
caption="Reflection - Z - Y"
details_caption="Details - Reflection - Z - Y"

for tool in Xvfb xwininfo xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done

source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT

# A popup menu is a window named after the program, of its class.
menu_shown() {
  local id
  for id in $(xwininfo -root -children | awk '/"reflection-zy": \("reflection-zy"/ {print $1}'); do
    xwininfo -id "$id" | grep -q IsViewable && return 0
  done
  return 1
}

wait_for_menu() {
  for _ in $(seq 100); do
    menu_shown && return 0
    sleep 0.1
  done
  echo "FAIL: no menu after $1"
  return 1
}

viewable() { xwininfo -name "$details_caption" 2>/dev/null | grep -q IsViewable; }

wait_until_closed() {
  for _ in $(seq 100); do viewable || return 0; sleep 0.1; done
  echo "FAIL: the details stayed open after $1"
  return 1
}

# Room for both windows side by side.
start_xvfb 1600x900x24
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/app.log"; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key Tab type 0.5
xdotool key Tab type 30
xdotool mousemove --window "$window" 376 112 click 1 mousemove 0 0

echo "== the Menu key"
xdotool key Menu
wait_for_menu "the Menu key"
xdotool key Return
details=$(wait_for_window "$details_caption" "$app_pid") || { cat "$work/app.log"; exit 1; }
place=$(xwininfo -id "$details" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x "," y}')
echo "the details at $place, the main window at 0,0, 757 wide"
[ "$place" = "757,0" ] || { echo "FAIL: not beside the main window"; exit 1; }

# A frequency typed in its box, then the keyboard back to the main window, so
# that no cursor blinks in the picture.
xdotool windowfocus --sync "$details"
xdotool type 2400
xdotool windowfocus --sync "$window"
matches_reviewed "$details" "$out_dir/screenshot-details-xvfb.png" "$docs/screenshot-details.png"

echo "== Shift+F10 closes them"
xdotool key shift+F10
wait_for_menu "Shift+F10"
xdotool key Return
wait_until_closed "Shift+F10"

echo "== a right click opens them again"
xdotool mousemove --window "$window" 700 60 click 3
wait_for_menu "a right click"
xdotool key Down Return
wait_for_window "$details_caption" "$app_pid" >/dev/null
echo "ok"
