#!/usr/bin/env bash
# The details window under Wine, through real mouse and keyboard input
# (xdotool on the tests' Xvfb; no window manager, so keys go to the window
# under the pointer): the context menu by right click, Shift+F10 and the
# Menu key, its checkmark; the shared figure table through the window; the
# load's point and constant-VSWR circle found in the chart's pixels where Γ
# puts them; a click on the chart sets the Reflection boxes and presses; the
# arrow keys and Enter do the same; a failed press empties the figures.
#   details_test.sh STATE PROGRAM DRIVER FIGURE_CASES
set -euo pipefail
state=$1
program=$2
driver_exe=$3
figure_cases=$4
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
key() { xdotool key --delay 30 "$@"; }

start_program "$program"
window_origin "$(window_id)"

# open_menu WHAT KEYS...: the context menu after the keys (or the pointer's
# right click). Sets items to its number of lines (an item is 23 pixels
# high; a separator less) and marks to the dark pixels at the left end of
# its last item, the details: a check mark has some.
open_menu() {
  local what=$1 left top right bottom
  shift
  if [ "$1" == right-click ]; then xdotool click 3; else key "$@"; fi
  menu=$(driver menu) || { fail "$what: no context menu"; items=0; marks=0; return 0; }
  read -r left top right bottom <<<"$menu"
  items=$(((bottom - top) / 23))
  import -window root -crop "14x18+$((left + 2))+$((bottom - 21))" "$state/menu.png"
  marks=$(convert "$state/menu.png" -colorspace gray -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
}

# Right click on the window's face: the menu, unchecked; its item opens the details.
xdotool mousemove $((origin_x + 200)) $((origin_y + 5))
open_menu "right click" right-click
expect "the menu's lines by right click" "$items" 1
[ "$marks" -lt 5 ] || fail "a check mark before the details open ($marks dark pixels)"
key e
expect_soon "after choosing Details" open driver details
echo "right click ok"

# The details window's keyboard: it has the focus in the frequency box; Tab
# reaches the chart.
read -r chart_x chart_y chart_size _ < <(driver chart)
xdotool mousemove $((chart_x + 5)) $((chart_y + 5))
expect_soon "the focus in the opened details" Frequency driver focus
key Tab
expect_soon "Tab from the frequency box" Chart driver focus

# Shift+F10 in a box: the box's commands and the details, checked; choosing
# it closes them.
point=$(driver where Zo)
xdotool mousemove ${point% *} ${point#* } click 1
open_menu "Shift+F10" shift+F10
[ "$items" -ge 6 ] || fail "the menu by Shift+F10 in Zo lacks the box's commands"
[ "$marks" -ge 5 ] || fail "no check mark while the details are open ($marks dark pixels)"
key e
expect_soon "after choosing Details again" closed driver details
echo "Shift+F10 ok"

# The Menu key on a button: the menu at the button, unchecked.
key shift+Tab
expect_soon "the focus after Shift+Tab from Zo" Admittance driver focus
point=$(driver where Admittance)
open_menu "the Menu key" Menu
expect "the menu's lines by the Menu key" "$items" 1
read -r menu_left menu_top _ <<<"$menu"
[ $((menu_top - ${point#* })) -gt 0 ] && [ $((menu_top - ${point#* })) -lt 30 ] ||
  fail "the menu is at $menu_left,$menu_top, not at the focused button ($point)"
[ "$marks" -lt 5 ] || fail "a check mark once the details are closed ($marks dark pixels)"
key e
expect_soon "after the Menu key" open driver details
echo "Menu key ok"

# The figure table, through both windows.
driver figure-cases "$figure_cases" || fail "the figure cases"

# The load on the chart: its point and its circle in the drawn pixels. The
# pointer rests outside both windows.
xdotool mousemove 5 1100
driver set Zo 50
driver set R_In 30
driver set X_In 40
driver press Impedance
driver frequency ""
read -r chart_x chart_y chart_size point_x point_y radius colour < <(driver chart)
sleep 0.5  # let it paint
import -window root -crop "${chart_size}x${chart_size}+${chart_x}+${chart_y}" "$state/chart.png"
read -r dot_x dot_y dot_count ring_radius ring_count < <(
  convert "$state/chart.png" txt:- | grep -i "#$colour" | sed 's/^\([0-9]*\),\([0-9]*\):.*/\1 \2/' |
    awk -v px="$point_x" -v py="$point_y" -v c="$chart_size" '
      { dx = $1 + 0.5 - px; dy = $2 + 0.5 - py
        if (dx * dx + dy * dy <= 64) { sx += $1 + 0.5; sy += $2 + 0.5; n++ }
        else if (dx * dx + dy * dy > 144) { r += sqrt(($1 + 0.5 - c / 2) ^ 2 + ($2 + 0.5 - c / 2) ^ 2); m++ } }
      END { printf "%.2f %.2f %d %.2f %d\n", n ? sx / n : -1, n ? sy / n : -1, n, m ? r / m : -1, m }')
echo "load point drawn at $dot_x,$dot_y ($dot_count pixels), expected $point_x,$point_y;" \
  "circle of radius $ring_radius ($ring_count pixels), expected $radius"
awk -v a="$dot_x" -v b="$dot_y" -v x="$point_x" -v y="$point_y" -v n="$dot_count" \
  'BEGIN { exit !(n > 20 && (a - x) ^ 2 + (b - y) ^ 2 <= 1) }' || fail "the load's point is not where Γ puts it"
awk -v r="$ring_radius" -v e="$radius" -v m="$ring_count" 'BEGIN { exit !(m > 200 && (r - e) ^ 2 <= 1) }' ||
  fail "the constant-VSWR circle is not where Γ puts it"

# A click on the chart at 0.5 at 30 degrees: the Reflection boxes get the
# clicked pixel's Γ (within its size, 0.007), and a press.
point=$(driver chart-point 0.4330127 0.25)
xdotool mousemove ${point% *} ${point#* } click 1
expect_soon "the focus after a click on the chart" Chart driver focus
reflection() { echo "$(driver text RhoMagIn) $(driver text RhoAngIn)" | tr -s ' ' | sed 's/^ //'; }
read -r magnitude angle < <(reflection)
awk -v m="$magnitude" -v a="$angle" 'BEGIN { exit !(m == 0.50 && a > 29 && a < 31) }' ||
  fail "the click at 0.5 at 30 degrees gave $magnitude at $angle"
[[ "$magnitude $angle" =~ ^[0-9]\.[0-9]{2}\ [0-9]+\.[0-9]{2}$ ]] || fail "the Reflection boxes: \"$magnitude $angle\""
expect "the chart's name after the click" "$(driver figures | sed -n 's/^chart\t//p')" \
  "Smith chart: reflection $magnitude at $angle degrees, VSWR 3.00"
R=$(driver text R_Out)
awk -v r="$R" 'BEGIN { exit !(r > 95 && r < 100) }' || fail "R after the click: $R"
# Outside the unit circle nothing happens.
point=$(driver chart-point 0.9 0.9)
xdotool mousemove ${point% *} ${point#* } click 1
expect "Reflection after a click outside the circle" "$(reflection)" "$magnitude $angle"
echo "click on the chart ok"

# The keyboard: five steps of 0.01 right and two up from the load, then Enter.
expected=$(awk -v m="$magnitude" -v a="$angle" 'BEGIN { pi = atan2(0, -1)
  x = m * cos(a * pi / 180) + 0.05; y = m * sin(a * pi / 180) + 0.02
  printf "%.2f %.2f", sqrt(x * x + y * y), atan2(y, x) * 180 / pi }')
key Right Right Right Right Right Up Up Return
expect_soon "Reflection after the arrow keys and Enter" "$expected" reflection
echo "arrow keys and Enter ok"

# A failed press empties the figures, and the chart has no load.
driver set Zo 0
driver press Impedance >/dev/null
figures=$(driver figures) || fail "the figures' names"
expect "the figures after a failed press" "$(cut -f3 <<<"$figures" | head -n 9 | tr -d '\n')" ""
expect "the chart after a failed press" "$(sed -n 's/^chart\t//p' <<<"$figures")" "Smith chart: no load yet"
echo "failed press ok"

close_program
[ "$failed" -eq 0 ] && echo "details window ok"
exit "$failed"
