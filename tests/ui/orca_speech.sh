#!/usr/bin/env bash
# By hand, not in the test command: what Orca itself says as a user drives the
# window from the keyboard. Starts a private session bus, Xvfb, a private
# speech-dispatcher whose only output is its dummy module on ALSA's null
# device (no sound device needed; Orca's debug log keeps every phrase), Orca
# and the program. Then:
# the start; 0.5 at 30° typed and Reflection pressed; and one press of each
# kind of failure, its warning ended with Return, and Orca's words for where
# the focus goes. Prints Orca's speech, one heading per step, and ends
# everything it started.
# Needs orca, speech-dispatcher and xdotool (not among the test packages).
# Everything it and its helpers write, the session bus's services included
# (dconf keeps Orca's toolkit-accessibility there), stays in a folder of its
# own, removed at the end: the caller's home is left as it was.
set -euo pipefail
usage="Usage: $0 PROGRAM   (PROGRAM: the program file to drive, such as build/release/ui/reflection-zy)"
if [ "${1:-}" != "--in-session" ]; then
  [ $# -eq 1 ] && [ "$1" != "--help" ] || { echo "$usage" >&2; exit 2; }
  [ -f "$1" ] && [ -x "$1" ] || { echo "no program at $1" >&2; echo "$usage" >&2; exit 1; }
  program=$(realpath "$1")
  # The session bus starts its services with its own environment: HOME and
  # the XDG folders point at the private folder before it starts.
  work=$(mktemp -d)
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  status=0
  timeout 180 dbus-run-session -- "$0" --in-session "$work" "$program" || status=$?
  rm -rf "$work"
  exit "$status"
fi
work=$2
program=$3
for tool in orca speech-dispatcher xdotool Xvfb; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
source "$(dirname "$0")/../xvfb.sh"
groups=()
# Each helper runs in a process group of its own, ended whole.
started() { groups+=("$1"); }
finish() {
  for group in "${groups[@]}"; do kill -- "-$group" 2>/dev/null || true; done
  stop_all
}
trap finish EXIT
start_xvfb

mkdir -p "$work/speechd" "$XDG_RUNTIME_DIR/speech-dispatcher"
cat >"$work/speechd/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
LanguageDefaultModule "en" "dummy"
EOF
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock
setsid speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" \
  --socket-path "${SPEECHD_ADDRESS#unix_socket:}" --log-dir "$work" >"$work/speechd.out" 2>&1 &
started $!
for _ in $(seq 50); do [ -S "${SPEECHD_ADDRESS#unix_socket:}" ] && break; sleep 0.1; done
[ -S "${SPEECHD_ADDRESS#unix_socket:}" ] || { cat "$work/speechd.out"; echo "speech-dispatcher did not start"; exit 1; }

setsid orca --replace -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
started $!
orca_pid=$!
for _ in $(seq 100); do grep -q "SPEECH OUTPUT" "$work/orca.log" 2>/dev/null && break; sleep 0.1; done
setsid env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/app.log" 2>&1 &
started $!
app_pid=$!
window=$(wait_for_window "Reflection - Z - Y" "$app_pid" 2>/dev/null) || {
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "no window from $program"
  else
    wait "$app_pid" && status=0 || status=$?
    echo "$program ended with status $status before its window came up:"
    cat "$work/app.log"
  fi
  exit 1
}
xdotool windowfocus --sync "$window"

# Orca writes its log in blocks, so the phrases are sorted into the steps by
# their times once Orca has ended.
steps=()
step() { sleep 0.5; steps+=("$(date +%H:%M:%S.%6N) $1"); }
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.4; done; }
typed() { printf "%s" "$1" | xdotool type --file -; sleep 0.4; }
# Clicks the middle of a control, at its place in the window.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
fill() { click "$1" "$2"; keys ctrl+a; [ -z "$3" ] && keys BackSpace || typed "$3"; }
zo() { fill 208 30 "$1"; }
impedance() { fill 220 190 "$1"; fill 220 222 "$2"; }

step "at start"
sleep 3
step "0.5 at 30 degrees typed, Reflection pressed with Space"
keys Tab; typed 0.5                  # RhoMagIn
keys Tab; typed 30                   # RhoAngIn
keys Tab Tab Tab space               # R_Out, X_Out, Reflection: press
sleep 2
step "Shift+Tab twice, back over the results"
keys shift+Tab shift+Tab             # back to X_Out, R_Out
for failure in "Zo 0|zo 0" "R 1e999 (a number too large)|zo 50; impedance 1e999 0" \
  "R 1e200 (a result too large)|impedance 1e200 0" "R 0, X 0 (a short circuit)|impedance 0 0" \
  "R -50, X 0 (an infinite reflection)|impedance -50 0"; do
  step "${failure%%|*} typed, Impedance clicked: the warning"
  eval "${failure#*|}"
  click 376 208                      # the Impedance group's button
  sleep 1.5
  step "Return: the focus goes to the field to mend"
  keys Return
  sleep 2.5
done
sleep 5  # Orca lags behind
step "(the end)"
kill -TERM "$orca_pid"
for _ in $(seq 50); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
printf '%s\n' "${steps[@]}" >"$work/steps"
awk -v steps="$work/steps" '
  BEGIN { while ((getline line <steps) > 0) { n++; at[n] = substr(line, 1, 15); name[n] = substr(line, 17) }; next_step = 1 }
  /SPEECH OUTPUT/ {
    while (next_step <= n && (next_step == 1 || at[next_step] <= $1)) { print "== " name[next_step]; next_step++ }
    sub(/^.*SPEECH OUTPUT: /, ""); sub(/ *\{.established.: False\}/, ""); print "   " $0
  }' "$work/orca.log"
