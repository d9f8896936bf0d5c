#!/usr/bin/env bash
# tests/ui/orca_speech.sh with a throwaway HOME: its usage names its argument,
# a missing program is told as such, and what the session bus's services
# write stays out of the caller's home. Orca is not needed: a stand-in
# speech-dispatcher sets toolkit-accessibility through the private session
# bus, as Orca does (dconf writes it under the bus's HOME), and ends.
set -euo pipefail
program=$1
script="$(dirname "$0")/orca_speech.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in gsettings dbus-run-session Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "missing $tool (scripts/deps.sh test installs it)"
done
mkdir "$tmp/home" "$tmp/tmpdir" "$tmp/bin"
run() {
  status=0
  env HOME="$tmp/home" TMPDIR="$tmp/tmpdir" PATH="$tmp/bin:$PATH" "$script" "$@" >"$tmp/out" 2>&1 || status=$?
  cat "$tmp/out"
}

run
[ "$status" -eq 2 ] || fail "without an argument: status $status"
grep -q "^Usage: .*orca_speech.sh PROGRAM " "$tmp/out" || fail "the usage does not name its argument"
run /nonexistent/reflection-zy
[ "$status" -eq 1 ] && grep -q "no program at /nonexistent/reflection-zy" "$tmp/out" || fail "a missing program"

cat >"$tmp/bin/speech-dispatcher" <<STUB
#!/bin/sh
GSETTINGS_BACKEND=dconf gsettings set org.gnome.desktop.interface toolkit-accessibility true
GSETTINGS_BACKEND=dconf gsettings get org.gnome.desktop.interface toolkit-accessibility >"$tmp/written"
exit 1
STUB
printf '#!/bin/sh\nexit 1\n' >"$tmp/bin/orca"
chmod +x "$tmp/bin/speech-dispatcher" "$tmp/bin/orca"
run "$program"
[ "$status" -eq 1 ] && grep -q "speech-dispatcher did not start" "$tmp/out" || fail "the stand-in's end: status $status"
[ "$(cat "$tmp/written")" = true ] || fail "the stand-in wrote nothing through the session bus"
left=$(find "$tmp/home" "$tmp/tmpdir" -mindepth 1)
[ -z "$left" ] || fail "left behind: $left"
echo "the caller's home is untouched"
