#!/usr/bin/env bash
# By hand, not in the test command: what Orca itself says as a user drives the
# window from the keyboard. Starts a private session bus, Xvfb, Orca (its
# speech goes to its debug log) and the program, types a reflection
# coefficient, presses Calculate, goes back over two results, presses the
# short circuit, and prints Orca's speech.
# Needs orca and xdotool (not among the test packages).
# Usage: tests/ui/orca_speech.sh build/release/ui/reflection-zy
set -euo pipefail
if [ "${1:-}" != "--in-session" ]; then
  exec timeout 120 dbus-run-session -- "$0" --in-session "$@"
fi
program=$2
source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
orca_pid=""
trap '[ -n "$orca_pid" ] && kill "$orca_pid" 2>/dev/null; stop_all; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
orca --replace -u "$work/orca" --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
sleep 4
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "Reflection - Z - Y" "$app_pid")
sleep 2
xdotool windowfocus --sync "$window"
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.7; done; }
typed() { xdotool type "$1"; sleep 0.7; }
keys Tab ctrl+a; typed 0.5           # RhoMagIn
keys Tab ctrl+a; typed 30            # RhoAngIn
keys Tab Tab Tab space               # R_Out, X_Out, Reflection: press
sleep 1
keys shift+Tab shift+Tab             # back to X_Out, R_Out
keys Tab Tab Tab ctrl+a; typed 0     # R_In
keys Tab ctrl+a; typed 0             # X_In
keys shift+Tab Tab Tab space         # over R_In again, then press Impedance
sleep 2
grep "SPEECH OUTPUT" "$work/orca.log" | sed -e 's/^[0-9:.]* - SPEECH OUTPUT: //' -e "s/{'established': False}//"
