#!/usr/bin/env bash
# The real program on a private Wayland compositor (weston, headless): with
# Qt's Wayland plugin it opens natively; on an install without that plugin it
# says in one line that the plugin is what is missing, not the display.
set -euo pipefail
program=$1
qt_plugins=$2

command -v weston >/dev/null || { echo "missing weston (the test command installs it)"; exit 1; }
[ -e "$qt_plugins/platforms/libqwayland-generic.so" ] || { echo "missing qt6-wayland (the test command installs it)"; exit 1; }

work=$(mktemp -d)
weston_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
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
echo "wayland ok"
