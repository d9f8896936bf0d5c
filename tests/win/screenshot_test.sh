#!/usr/bin/env bash
# The window in a Wine desktop of its own, which draws the window frame,
# after converting a reflection coefficient of 0.5 at 30 degrees: keeps a
# screenshot and checks that the title's red and the maker's blue are there.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
out_dir=$4
source "$(dirname "$0")/../xvfb.sh"  # check_screenshot
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
for tool in import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done

desktop=RZY,900x560
wine explorer "/desktop=$desktop" "$program" >"$state/desktop.log" 2>&1 &
app_pid=$!
# The desktop first: a second explorer that comes while the first one is
# still making it can hang.
desktop_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^RZY' | head -n 1)
[ -n "$desktop_window" ] || { echo "FAIL: no Wine desktop"; exit 1; }
driver focus >/dev/null
driver set RhoMagIn 0.5
driver set RhoAngIn 30
driver press Reflection
[ "$(driver text R_Out)" == " 97.66" ] || { echo "FAIL: the press gave R $(driver text R_Out)"; exit 1; }
sleep 1  # let it paint
shot="$out_dir/screenshot-windows.png"
import -window "$desktop_window" "$shot"
check_screenshot "$shot"
close_program
timeout 60 wineserver -w
echo "screenshot: $shot"
