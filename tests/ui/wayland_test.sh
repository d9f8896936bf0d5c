#!/usr/bin/env bash
# The real program on a private Wayland compositor (weston, headless): with
# Qt's Wayland plugin it opens natively; on an install without that plugin it
# says in one line that the plugin is what is missing, not the display. Then
# on a weston with a German keyboard (its X11 backend in a private Xvfb, keys
# sent with xdotool), the keypad's decimal key types a period; the box is read
# over AT-SPI.
set -euo pipefail
source "$(dirname "$0")/private_session.sh"
in_private_session 50 "$0" "$@"
program=$2
qt_plugins=$3

for tool in weston Xvfb setxkbmap xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
[ -e "$qt_plugins/platforms/libqwayland-generic.so" ] || { echo "missing qt6-wayland (the test command installs it)"; exit 1; }

source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  stop_all
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=rzy-wayland --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/rzy-wayland" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/rzy-wayland" ] || { cat "$work/weston.log"; fail "weston did not start"; }
session=(env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=rzy-wayland XDG_SESSION_TYPE=wayland)

echo "== with Qt's Wayland plugin"
"${session[@]}" "$program" >"$work/native.log" 2>&1 &
app_pid=$!
for _ in $(seq 50); do grep -q "qwayland" "/proc/$app_pid/maps" 2>/dev/null && break; sleep 0.1; done
sleep 1
kill -0 "$app_pid" 2>/dev/null || { cat "$work/native.log"; fail "it ended on a running compositor"; }
grep -q "platforms/libqwayland" "/proc/$app_pid/maps" || fail "not on Qt's Wayland platform"
echo "running natively on Wayland"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "== an install without qt6-wayland"
# The program beside a qt.conf that shows it Qt's plugins less the Wayland ones.
mkdir -p "$work/bin" "$work/plugins/platforms"
cp "$program" "$work/bin/"
for folder in "$qt_plugins"/*; do
  case $(basename "$folder") in platforms | wayland-*) ;; *) ln -s "$folder" "$work/plugins/" ;; esac
done
for plugin in "$qt_plugins"/platforms/*; do
  case $(basename "$plugin") in *wayland*) ;; *) ln -s "$plugin" "$work/plugins/platforms/" ;; esac
done
printf '[Paths]\nPrefix=/usr\nPlugins=%s\n' "$work/plugins" >"$work/bin/qt.conf"
set +e
"${session[@]}" "$work/bin/$(basename "$program")" >"$work/out" 2>"$work/err"
status=$?
set -e
cat "$work/err"
[ "$status" -ne 0 ] || fail "started without the plugin"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line"
grep -q "the Wayland display rzy-wayland is running, but Qt's Wayland platform plugin is not installed (install the package qt6-wayland)" "$work/err" ||
  fail "the line does not name the missing plugin"

echo "== the keypad's decimal key on a German keyboard"
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
start_xvfb
printf '[core]\nshell=kiosk-shell.so\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=x11-backend.so --socket=rzy-keypad --idle-time=0 \
  --width=800 --height=480 >"$work/weston-x11.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/rzy-keypad" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/rzy-keypad" ] || { cat "$work/weston-x11.log"; fail "weston on X11 did not start"; }
# Only now: Xvfb forgets the layout when its last client leaves, and weston
# takes the layout's names from the root window as they change.
setxkbmap -layout de
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=rzy-keypad XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  "$program" >"$work/keypad.log" 2>&1 &
app_pid=$!
# Zo's text over AT-SPI, once it reads $1 or after 10 s.
zo_text() {
  /usr/bin/python3 - "$1" <<'PYTHON'
import sys, time, pyatspi
text = None
for _ in range(100):
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    boxes = [box for app in apps if app is not None and app.name == "reflection-zy"
             for box in pyatspi.findAllDescendants(app, lambda acc: acc.name == "Reference Z"
                                                   and acc.getRole() == pyatspi.ROLE_TEXT)]
    text = boxes[0].queryText().getText(0, -1) if boxes else None
    if text == sys.argv[1]:
        break
    time.sleep(0.1)
print(text)
PYTHON
}
[ "$(zo_text 50.0)" = "50.0" ] || { cat "$work/keypad.log"; fail "the window did not come up on weston"; }
grep -q "platforms/libqwayland" "/proc/$app_pid/maps" || fail "not on Qt's Wayland platform"
weston_window=$(xwininfo -root -tree | awk '/"Weston Compositor/ {print $1; exit}')
xdotool windowfocus --sync "$weston_window"
xdotool mousemove --window "$weston_window" 400 240
sleep 0.3
# By key codes, as a German keyboard sends them: NumLock, 0, the keypad's
# decimal key (KP_Separator, a comma, on this layout), 5.
for key in 77 19 91 14; do xdotool key "$key"; sleep 0.2; done
typed=$(zo_text 0.5)
echo "Zo after 0, the keypad's decimal key and 5: $typed"
[ "$typed" = "0.5" ] || fail "expected 0.5 (the start's selection replaced, the keypad's key a period)"
echo "wayland ok"
