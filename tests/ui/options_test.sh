#!/usr/bin/env bash
# The real program's command line and start-up lines: --help and --version
# print their text and end with 0, with a display and without, opening no
# window; an unknown option says so and ends with 2; Qt's -display still
# works; a platform plugin that Qt lacks and a Wayland display without
# XDG_RUNTIME_DIR are each named in one line.
set -euo pipefail
program=$1
caption="Reflection - Z - Y"
source "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# run STATUS ARGUMENT...: runs the program, which must end with STATUS.
run() {
  local expected=$1 status=0
  shift
  timeout 20 "$@" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq "$expected" ] || { cat "$work/out" "$work/err"; fail "$* ended with $status, not $expected"; }
}
one_line() {
  cat "$work/err"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$1: not one line"
  grep -qF -- "$2" "$work/err" || fail "$1: the line does not say \"$2\""
}

check_options() {
  run 0 "$@" "$program" --help
  head -n 1 "$work/out" | grep -q "^Usage: reflection-zy " || fail "--help: no usage line"
  for option in --help --version -style -platform -display; do
    grep -q -- "^  $option" "$work/out" || fail "--help does not list $option"
  done
  [ ! -s "$work/err" ] || fail "--help wrote to the standard error"
  run 0 "$@" "$program" --version
  [ "$(cat "$work/out")" = "reflection-zy 1.00" ] || fail "--version: $(cat "$work/out")"
  run 2 "$@" "$program" --bogus
  one_line "--bogus" "unknown option '--bogus'"
  run 2 "$@" "$program" -style
  one_line "-style without a value" "'-style' needs a value"
}

echo "== without a display"
check_options env -u DISPLAY -u WAYLAND_DISPLAY
echo "== a Wayland display without XDG_RUNTIME_DIR"
run 1 env -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-0 "$program"
one_line "no XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR is not set"

start_xvfb
echo "== with a display ($DISPLAY)"
check_options env
xwininfo -root -children | grep -qF "\"$caption\"" && fail "a window opened"
echo "== QT_QPA_PLATFORM=bogus"
run 1 env QT_QPA_PLATFORM=bogus "$program"
one_line "QT_QPA_PLATFORM=bogus" 'Qt has no platform plugin "bogus"'
echo "== -display $DISPLAY, DISPLAY unset"
env -u DISPLAY -u WAYLAND_DISPLAY "$program" -display "$DISPLAY" >"$work/app.log" 2>&1 &
app_pid=$!
wait_for_window "$caption" "$app_pid" >/dev/null || { cat "$work/app.log"; fail "-display"; }
echo "options ok"
