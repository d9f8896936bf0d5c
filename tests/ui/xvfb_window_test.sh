#!/usr/bin/env bash
# The real program in its own Xvfb server, at texts wider than their boxes and
# at sizes below the window's own:
# - R 12345678.9, X -98765.4 and the Impedance group's button: R_Out shows
#   the start of " 12345678.90" and three dots at the right end of what it
#   shows, on the baseline; focused, with Home pressed, it shows the same
#   start as the box draws it; a fresh window's Admittance (1E+23) likewise.
# - Return in a box presses nothing; Return on a focused button presses it.
# - xdotool windowsize 450x250 leaves the window at 757x426 (1514x852 at
#   QT_SCALE_FACTOR=2), every control in place.
# Keeps the screenshots in the output folder.
set -euo pipefail
program=$1
out_dir=$2
docs=$3
caption="Reflection - Z - Y"
source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb
start() {
  env "$@" "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/app.log"; exit 1; }
  xdotool windowfocus --sync "$window"
}
stop() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# R_Out's inside, less its sunken frame: the box is at 608,80, 89x28.
box_inside() { import -window "$window" -crop 83x22+611+83 +repage "$1"; }

# The runs of inked columns in a picture of a box: "first last top bottom"
# for each, from left to right.
ink_runs() {
  convert "$1" -colorspace Gray -threshold 55% -depth 8 txt:- |
    awk -F'[,: ]+' 'NR > 1 && /#000000/ {
        x = $1; y = $2; ink[x] = 1
        if (!(x in top) || y < top[x]) top[x] = y
        if (!(x in bottom) || y > bottom[x]) bottom[x] = y
        if (x > last) last = x }
      END {
        for (x = 0; x <= last + 1; x++) {
          if (x in ink) {
            if (!open) { open = 1; first = x; t = top[x]; b = bottom[x] }
            if (top[x] < t) t = top[x]; if (bottom[x] > b) b = bottom[x]
          } else if (open) { print first, x - 1, t, b; open = 0 }
        } }'
}

# The ellipsis: the last three runs are dots of at most 3x3 pixels on the digits' baseline.
check_cut() {
  local shot=$1 name=$2 runs count baseline
  runs=$(ink_runs "$shot")
  count=$(wc -l <<<"$runs")
  echo "$name: ink runs (first last top bottom):" $(tr '\n' '|' <<<"$runs")
  [ "$count" -ge 5 ] || fail "$name: $count runs of ink"
  baseline=$(head -n 1 <<<"$runs" | awk '{print $4}')
  tail -n 3 <<<"$runs" | awk -v base="$baseline" '
    $2 - $1 > 2 || $4 - $3 > 2 || $4 < base - 1 || $4 > base + 1 { bad = 1 } END { exit bad }' ||
    fail "$name: no ellipsis at the right end"
}

# The start as the box draws it with the focus, scrolled to the start: the
# same pixels as the cut text, up to the last character before the ellipsis.
check_start() {
  local cut=$1 name=$2 dots differing
  xdotool mousemove --window "$window" 650 94 click 1 key Home mousemove 0 0
  for _ in $(seq 20); do
    box_inside "$work/focused.png"
    dots=$(ink_runs "$cut" | tail -n 4 | head -n 1 | awk '{print $2 + 1}')
    differing=$(compare -metric AE -fuzz 10% "$work/focused.png[${dots}x22+0+0]" "$cut[${dots}x22+0+0]" null: 2>&1) || true
    [ "$differing" = 0 ] && break
    sleep 0.2
  done
  echo "$name: focused at the start, $differing pixels differ in the first $dots columns"
  [ "$differing" = 0 ] || fail "$name: the cut text is not the start that the box shows"
}

wait_for_cut() {
  local shot=$1
  for _ in $(seq 20); do
    box_inside "$shot"
    [ "$(ink_runs "$shot" | wc -l)" -ge 5 ] && ink_runs "$shot" | tail -n 1 | awk '{exit !($2 - $1 <= 2)}' && return 0
    sleep 0.2
  done
}

echo "== R 12345678.9, X -98765.4, Impedance"
start
xdotool mousemove --window "$window" 220 190 click 1 key ctrl+a type 12345678.9
xdotool mousemove --window "$window" 220 222 click 1 key ctrl+a type -- -98765.4
xdotool mousemove --window "$window" 376 208 click 1 mousemove 0 0
wait_for_cut "$work/impedance.png"
import -window "$window" "$out_dir/screenshot-long-impedance.png"
check_cut "$work/impedance.png" "R_Out"
check_start "$work/impedance.png" "R_Out"
stop

echo "== a fresh window: Return in Zo, then Return on the Admittance button"
start
xdotool key Return
import -window "$window" "$work/return.png"
as_reviewed "$work/return.png" "$docs/screenshot-fresh.png" || fail "Return in a box changed the window"
xdotool key shift+Tab Return   # Shift+Tab from Zo reaches Admittance
wait_for_cut "$work/admittance.png"
import -window "$window" "$out_dir/screenshot-long-admittance.png"
check_cut "$work/admittance.png" "R_Out (1E+23)"
check_start "$work/admittance.png" "R_Out (1E+23)"
stop

for scale in 1 2; do
  echo "== xdotool windowsize 450 250 at QT_SCALE_FACTOR=$scale"
  start QT_SCALE_FACTOR=$scale
  xdotool windowsize --sync "$window" 450 250 || true
  least_width=$((757 * scale)) least_height=$((426 * scale))
  for _ in $(seq 50); do
    size=$(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
    read -r width height <<<"$size"
    [ "$width" -ge "$least_width" ] && [ "$height" -ge "$least_height" ] && break
    sleep 0.1
  done
  echo "window: ${width}x${height}"
  [ "$width" -ge "$least_width" ] && [ "$height" -ge "$least_height" ] || fail "shrunk below ${least_width}x${least_height}"
  if [ "$scale" = 1 ]; then
    matches_reviewed "$window" "$out_dir/screenshot-shrunk.png" "$docs/screenshot-fresh.png" || fail "controls cut off"
  fi
  stop
done
echo "window ok"
