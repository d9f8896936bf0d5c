#!/usr/bin/env bash
# The window in a Wine desktop of its own, which draws the window frame,
# against its reviewed pictures: fresh (FRESH_PNG, Zo focused and its text
# selected) and after converting a reflection coefficient of 0.5 at 30
# degrees (REVIEWED_PNG), by the rule of tests/reviewed_picture.sh. Keeps
# both screenshots in OUT_DIR.
#   screenshot_test.sh STATE PROGRAM DRIVER OUT_DIR REVIEWED_PNG FRESH_PNG
set -euo pipefail
state=$1
program=$2
driver_exe=$3
out_dir=$4
reviewed=$5
fresh=$6
source "$(dirname "$0")/../xvfb.sh"  # check_screenshot
source "$(dirname "$0")/wine.sh" "$state"
source "$(dirname "$0")/shots.sh"  # shoot, check
trap stop_program EXIT

desktop=RZY,900x560
wine explorer "/desktop=$desktop" "$program" >"$state/desktop.log" 2>&1 &
app_pid=$!
# The desktop first: a second explorer that comes while the first one is
# still making it can hang.
desktop_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^RZY' | head -n 1)
[ -n "$desktop_window" ] || { echo "FAIL: no Wine desktop"; exit 1; }
driver focus >/dev/null
read -r x y width height client_x client_y < <(driver frame)

check "the fresh window" screenshot-windows-fresh.png "$fresh"

driver set RhoMagIn 0.5
driver set RhoAngIn 30
driver press Reflection
[ "$(driver text R_Out)" == " 97.66" ] || { echo "FAIL: the press gave R $(driver text R_Out)"; exit 1; }
check "after 0.5 at 30 degrees" screenshot-windows.png "$reviewed"
check_screenshot "$out_dir/screenshot-windows.png"
close_program
timeout 60 wineserver -w
echo "screenshots: $out_dir/screenshot-windows-fresh.png $out_dir/screenshot-windows.png"
exit "$status"
