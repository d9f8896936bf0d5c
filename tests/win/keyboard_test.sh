#!/usr/bin/env bash
# The window under Wine through real keyboard and mouse input (xdotool on the
# tests' Xvfb): the tab order, Enter and Esc, Space on a button, a locked box,
# Ctrl+A, copy and paste, a failed press and the next one, and Alt+F4.
# There is no window manager, so keys go to the window under the pointer.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
key() { xdotool key --delay 30 "$@"; sleep 0.2; }
type_text() { xdotool type --delay 30 "$1"; sleep 0.2; }
click() {  # click CONTROL: the left button in the middle of a box or button
  local point
  point=$(driver where "$1")
  xdotool mousemove ${point% *} ${point#* } click 1
  sleep 0.3
}

start_program "$program"
window=$(window_id)
window_origin "$window"
# The pointer over the title, which reacts to nothing.
xdotool mousemove $((origin_x + 500)) $((origin_y + 30))
sleep 0.3
expect "focus at start" "$(driver focus)" Zo

order="RhoMagIn RhoAngIn R_Out X_Out Reflection R_In X_In Impedance RhoMagOut RhoAngOut RetLossOut
RetLossAngIn RetLossIn ReturnLoss B_In G_In Admittance Zo"
seen=""
for _ in $order; do
  key Tab
  seen="$seen $(driver focus)"
done
expect "the tab order" "${seen# }" "$(tr '\n' ' ' <<<"$order" | sed 's/ $//')"
key shift+Tab
expect "Shift+Tab from Zo" "$(driver focus)" Admittance
key Tab
echo "tab order ok"

# Typing, then Enter and Esc in a field: nothing is pressed.
click R_In
key ctrl+a
type_text 100
key Tab
type_text 50
key Return
key Escape
key KP_Enter
expect "X_In after Enter and Esc" "$(driver text X_In)" 50
expect "RhoMagOut after Enter and Esc" "$(driver text RhoMagOut)" 0.0
expect "focus after Enter and Esc" "$(driver focus)" X_In

# Space on the focused button presses it.
key Tab
expect "after X_In" "$(driver focus)" Impedance
key space
expect "RhoMagOut after Space" "$(driver text RhoMagOut)" " 0.45"
expect "G_In after Space" "$(driver text G_In)" " 8.00"
echo "Enter, Esc and Space ok"

# A locked box takes the focus and a selection, not typing.
click R_Out
expect "focus after a click on R_Out" "$(driver focus)" R_Out
type_text 9
key BackSpace Delete
expect "R_Out after typing" "$(driver text R_Out)" " 100.00"
key ctrl+a
expect "R_Out after Ctrl+A" "$(driver selected R_Out)" " 100.00"
key ctrl+c
# ... and what it copied pastes into Zo.
click Zo
key ctrl+a
key ctrl+v
expect "Zo after Ctrl+V" "$(driver text Zo)" " 100.00"
echo "locked box, Ctrl+A, copy and paste ok"

# A failed press: the warning, then the field to mend, then a press that works.
key ctrl+a
type_text 0
click Impedance
warning=$(driver warning) || { fail "no warning"; }
echo "warning: $(head -n 2 <<<"$warning" | tr '\n' '|')"
expect "the warning's caption" "$(sed -n 1p <<<"$warning")" "$caption"
grep -q . <<<"$(sed -n 2p <<<"$warning")" || fail "the warning says nothing"
read -r left top right bottom < <(sed -n 3p <<<"$warning")
xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2))
sleep 0.3
key Return
expect_soon "focus after the warning" Zo driver focus
expect "selected after the warning" "$(driver selected Zo)" 0
xdotool mousemove $((origin_x + 500)) $((origin_y + 30))
sleep 0.3
type_text 75
click Impedance
expect "focus after the next press" "$(driver focus)" Impedance
expect "RhoMagOut after the next press" "$(driver text RhoMagOut)" " 0.31"
expect "Zo after the next press" "$(driver text Zo)" 75
echo "failed press ok"

# A click on the title does nothing; Alt+F4 ends the program with status 0.
xdotool mousemove $((origin_x + 500)) $((origin_y + 30)) click 1
sleep 0.3
expect "RhoMagOut after a click on the title" "$(driver text RhoMagOut)" " 0.31"
key alt+F4
status=0
timeout 10 tail --pid="$app_pid" -f /dev/null || fail "Alt+F4 did not end the program"
wait "$app_pid" || status=$?
app_pid=""
expect "exit status after Alt+F4" "$status" 0
[ "$failed" -eq 0 ] && echo "keyboard and mouse ok"
exit "$failed"
