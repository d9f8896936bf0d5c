#!/usr/bin/env bash
# A result wider than its box, under Wine, in screenshots of the real window:
# without the focus the box shows the start of the text and an ellipsis at
# the right end of what it shows (three dots on the baseline, where a cut
# digit would stand tall); with the focus the edit control shows the text
# itself; the tooltip and the screen reader give the whole text.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
for tool in import convert xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# ends_in_ellipsis SHOT FIELD: whether the ink in the box (a few pixels in
# from its edges) ends in three dots: three marks no wider and no taller
# than 3 pixels, each on the bottom row of the ink. Prints what it found.
ends_in_ellipsis() {
  local left top width height inset=3
  read -r left top width height < <(driver boxes | sed -n "$(( $(field_number "$2") + 1 ))p")
  convert "$1" -crop "$(( width - 2 * inset ))x$(( height - 2 * inset ))+$(( left + inset ))+$(( top + inset ))" \
    +repage -colorspace Gray -threshold 50% -negate -depth 8 "$state/box.pgm"
  python3 - "$state/box.pgm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read().split(b"\n", 3)
width, height = map(int, data[1].split())
pixels = data[3]
ink = [[pixels[y * width + x] > 127 for x in range(width)] for y in range(height)]
rows = [y for y in range(height) if any(ink[y])]
if not rows:
    print("no ink"); sys.exit(1)
bottom = rows[-1]
# Runs of columns with ink, from the left.
runs, x = [], 0
while x < width:
    if any(ink[y][x] for y in range(height)):
        start = x
        while x < width and any(ink[y][x] for y in range(height)):
            x += 1
        top = min(y for y in range(height) for c in range(start, x) if ink[y][c])
        low = max(y for y in range(height) for c in range(start, x) if ink[y][c])
        runs.append((x - start, low - top + 1, low))
    x += 1
last = runs[-3:]
print("last marks (width, height, bottom row):", last, "ink's bottom row:", bottom)
dots = len(last) == 3 and all(w <= 3 and h <= 3 and low == bottom for w, h, low in last)
sys.exit(0 if dots else 1)
PY
}
field_number() {  # the field's row in "driver boxes": the sheet's order (core/sheet.h)
  local i=0
  for name in Zo RhoMagIn RhoAngIn R_In X_In G_In B_In RetLossIn RetLossAngIn R_Out X_Out RetLossOut RhoMagOut RhoAngOut; do
    [ "$name" == "$1" ] && { echo "$i"; return; }
    i=$((i + 1))
  done
}
shoot() { shoot_settled "$(window_id)" "$state/$1"; }

start_program "$program"
driver set RhoMagIn 1
driver set RhoAngIn 0
driver press Reflection
whole=$(driver text R_Out)
[ "$whole" == " 10000000000000000000000.00" ] || fail "the press gave R $whole"
shoot cut.png
for field in R_Out R_In; do  # a locked box and one the user types in
  if out=$(ends_in_ellipsis "$state/cut.png" "$field"); then
    echo "$field: the cut is marked; $out"
  else
    fail "$field does not mark its cut: $out"
  fi
done
ends_in_ellipsis "$state/cut.png" X_In >/dev/null && fail "X_In's 0.00 fits, yet it ends in an ellipsis"

# The whole text, one step away: the screen reader's value and the tooltip
# over the box.
[ "$(driver value R_Out)" == "$whole" ] || fail "a screen reader reads R_Out as \"$(driver value R_Out)\""
point=$(driver where R_Out)
xdotool mousemove "${point% *}" "${point#* }"
if tip=$(driver tip); then
  [ "$tip" == "$whole" ] || fail "R_Out's tooltip says \"$tip\""
  echo "tooltip: \"$tip\""
else
  fail "no tooltip over R_Out"
fi

# With the focus the edit control shows the text as it is, without a mark;
# the mark comes back when the focus leaves.
focus_is() {  # focus_is [!] FIELD: waits (about 5 s at most) for the focus to be, or not be, on a box
  local not="" focus
  [ "$1" == "!" ] && { not=1; shift; }
  for _ in $(seq 25); do
    focus=$(driver focus)
    if [ -n "$not" ]; then [ "$focus" != "$1" ] && return 0; else [ "$focus" == "$1" ] && return 0; fi
    sleep 0.2
  done
  return 1
}
xdotool click 1
focus_is R_Out || fail "a click did not focus R_Out"
shoot focused.png
ends_in_ellipsis "$state/focused.png" R_Out >/dev/null && fail "R_Out has the focus, yet shows an ellipsis"
xdotool key Tab
focus_is ! R_Out || fail "Tab did not take the focus from R_Out"
shoot left.png
ends_in_ellipsis "$state/left.png" R_Out >/dev/null || fail "R_Out no longer marks its cut once the focus left"
close_program
xdotool mousemove 0 0  # away from where the next test's window comes
[ "$failed" -eq 0 ] && echo "cut texts marked"
exit "$failed"
