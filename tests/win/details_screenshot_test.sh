#!/usr/bin/env bash
# The details window in a Wine desktop of its own against its reviewed
# pictures, after converting a reflection coefficient of 0.5 at 30 degrees,
# at 2400 MHz: in the prefix's light colours (REVIEWED_PNG) and in a dark
# scheme set in the prefix's registry for the run (DARK_PNG). Compared as
# screenshot_test.sh compares; keeps both screenshots in OUT_DIR.
#   details_screenshot_test.sh STATE PROGRAM DRIVER OUT_DIR REVIEWED_PNG DARK_PNG
set -euo pipefail
state=$1
program=$2
driver_exe=$3
out_dir=$4
reviewed=$5
dark=$6
source "$(dirname "$0")/wine.sh" "$state"
source "$(dirname "$0")/shots.sh"  # shoot, check
colours='HKCU\Control Panel\Colors'
wine reg export "$colours" "$state/colours.reg" /y >/dev/null 2>&1
restore_colours() { wine reg import "$state/colours.reg" >/dev/null 2>&1 || true; }
trap 'stop_program; restore_colours' EXIT

# shoot_details NAME REVIEWED WHAT: the program in a fresh desktop, the
# press, the details opened from the context menu; their frame shot and checked.
shoot_details() {
  desktop=RZY,900x560
  wine explorer "/desktop=$desktop" "$program" >"$state/desktop.log" 2>&1 &
  app_pid=$!
  desktop_window=$(timeout 20 xdotool search --sync --onlyvisible --name '^RZY' | head -n 1)
  [ -n "$desktop_window" ] || { echo "FAIL: no Wine desktop"; exit 1; }
  driver focus >/dev/null
  read -r x y width height client_x client_y < <(driver frame)
  driver set RhoMagIn 0.5
  driver set RhoAngIn 30
  driver press Reflection
  xdotool mousemove --window "$desktop_window" $((x + client_x + 200)) $((y + client_y + 5)) click 3
  driver menu >/dev/null || { echo "FAIL: no context menu"; exit 1; }
  xdotool key e
  for _ in $(seq 25); do [ "$(driver details)" == open ] && break; sleep 0.2; done
  driver frequency 2400
  read -r x y width height client_x client_y < <(driver details-frame)
  xdotool mousemove --window "$desktop_window" 1 1
  check "$3" "$1" "$2"
  close_program
  timeout 60 wineserver -w
}

shoot_details screenshot-windows-details.png "$reviewed" "the details"

# A dark scheme: light text on a dark window and face.
for colour in "Window=32 32 32" "WindowText=232 232 232" "ButtonFace=48 48 48" "ButtonText=232 232 232" \
  "Hilight=90 160 230" "HilightText=0 0 0" "GrayText=150 150 150" "Background=20 20 20"; do
  wine reg add "$colours" /v "${colour%%=*}" /t REG_SZ /d "${colour#*=}" /f >/dev/null 2>&1
done
timeout 60 wineserver -w
shoot_details screenshot-windows-details-dark.png "$dark" "the details, dark"
echo "screenshots: $out_dir/screenshot-windows-details.png $out_dir/screenshot-windows-details-dark.png"
exit "$status"
