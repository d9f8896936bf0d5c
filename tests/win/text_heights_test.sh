#!/usr/bin/env bash
# Every text follows the DPI: the window at 96, 120 and 144 dpi, in
# screenshots, with the height of the ink of a caption ("Reference Z"), of a
# box's text (RhoMagIn's "0.0"; Zo's is selected), of a button's
# ("Calculate") and of the title.
# At 120 and 144 dpi each must be at least 1.2 and 1.4 times its height at 96.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
source "$(dirname "$0")/wine.sh" "$state"
trap 'stop_program; set_dpi 96' EXIT
for tool in import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done

set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
px() { echo $(( ($1 * $2 + 720) / 1440 )); }  # twips at a DPI, as MulDiv rounds
# ink SHOT DPI LEFT TOP WIDTH HEIGHT (twips, the control's place): the height
# of what is darker than mid-grey inside it, a few pixels in from its edges.
ink() {
  ink_px "$1" "$2" "$(px "$3" "$2")" "$(px "$4" "$2")" "$(px "$5" "$2")" "$(px "$6" "$2")"
}
ink_px() {  # the same with the place in pixels
  local shot=$1 inset=$(( 4 * $2 / 96 ))
  local x=$(( $3 + inset )) y=$(( $4 + inset )) w=$(( $5 - 2 * inset )) h=$(( $6 - 2 * inset ))
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace Gray -threshold 50% -negate -trim \
    -format '%h' info:
}

declare -A height
texts=(caption box button title)
for dpi in 96 120 144; do
  set_dpi "$dpi"
  start_program "$program"
  shot="$state/dpi-$dpi.png"
  shoot_settled "$(window_id)" "$shot"
  read -r box_place < <(driver boxes | sed -n 2p)  # RhoMagIn, in pixels
  close_program
  # The places of the control table (layout/layout.cpp), in twips.
  height[caption,$dpi]=$(ink "$shot" "$dpi" 840 360 1695 375)
  # shellcheck disable=SC2086
  height[box,$dpi]=$(ink_px "$shot" "$dpi" $box_place)
  height[button,$dpi]=$(ink "$shot" "$dpi" 5040 1440 1215 495)
  height[title,$dpi]=$(ink "$shot" "$dpi" 4320 240 6495 495)
done

status=0
for text in "${texts[@]}"; do
  line="$text:"
  for dpi in 96 120 144; do line+=" ${height[$text,$dpi]} px at $dpi dpi,"; done
  echo "${line%,}"
  # Ratios in hundredths.
  r120=$(( 100 * height[$text,120] / height[$text,96] ))
  r144=$(( 100 * height[$text,144] / height[$text,96] ))
  if [ "$r120" -lt 120 ] || [ "$r144" -lt 140 ]; then
    echo "FAIL: $text grows only ${r120}% at 120 dpi and ${r144}% at 144 dpi"
    status=1
  fi
done
exit "$status"
