#!/usr/bin/env bash
# tests/ui/orca_speech.sh with a throwaway HOME: its usage names its argument,
# a missing program and one that ended are told apart, and what the session
# bus's services write stays out of the caller's home. Orca is not needed: a
# stand-in speech-dispatcher sets toolkit-accessibility through the private
# session bus, as Orca does (dconf writes it under the bus's HOME).
set -euo pipefail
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

# Stand-ins: speech-dispatcher writes through the bus and opens its socket,
# Orca says its first phrase, and the program ends before any window.
cat >"$tmp/bin/speech-dispatcher" <<STUB
#!/bin/sh
GSETTINGS_BACKEND=dconf gsettings set org.gnome.desktop.interface toolkit-accessibility true
GSETTINGS_BACKEND=dconf gsettings get org.gnome.desktop.interface toolkit-accessibility >"$tmp/written"
while [ \$# -gt 0 ]; do [ "\$1" = --socket-path ] && socket=\$2; shift; done
exec python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "\$socket"
STUB
cat >"$tmp/bin/orca" <<'STUB'
#!/bin/sh
for argument; do case $argument in --debug-file=*) echo "SPEECH OUTPUT: 'start'" >"${argument#*=}" ;; esac; done
STUB
printf '#!/bin/sh\nexit 3\n' >"$tmp/ends"
chmod +x "$tmp/bin/speech-dispatcher" "$tmp/bin/orca" "$tmp/ends"
run "$tmp/ends"
[ "$status" -eq 1 ] && grep -q "ends ended with status 3 before its window came up" "$tmp/out" ||
  fail "a program that ended: status $status"
[ "$(cat "$tmp/written")" = true ] || fail "the stand-in wrote nothing through the session bus"
left=$(find "$tmp/home" "$tmp/tmpdir" -mindepth 1)
[ -z "$left" ] || fail "left behind: $left"
echo "the caller's home is untouched"
