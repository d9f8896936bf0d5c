#!/usr/bin/env bash
# The real program in its own Xvfb, on a private session bus with the AT-SPI
# registry, checked by a real AT-SPI client (atspi_client.py, or the one
# RZY_ATSPI_CLIENT names beside it).
set -euo pipefail
client="$(dirname "$0")/${RZY_ATSPI_CLIENT:-atspi_client.py}"
# Debian's own python3: another one earlier on the PATH may lack pyatspi.
python=/usr/bin/python3

for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
"$python" -c "import pyatspi" || { echo "missing python3-pyatspi (the test command installs it)"; exit 1; }

source "$(dirname "$0")/private_session.sh"
in_private_session 60 "$0" "$@"
program=$2  # and $3, the table tool
source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "Reflection - Z - Y" "$app_pid") || { cat "$work/app.log"; exit 1; }
# No window manager gives the window the keyboard: as it would.
xdotool windowfocus --sync "$window"
"$python" "$client" "${3:-}"
