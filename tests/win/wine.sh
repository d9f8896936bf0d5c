# Shell helpers for the Windows tests; source this file with the state
# folder that win.Setup made as $1. It holds the Wine prefix and the display
# of the tests' own Xvfb server.
state=$(realpath -m "$1")
export WINEPREFIX="$state/prefix"
export WINEDEBUG=-all
# No Mono or Gecko prompt, and no menu or desktop files in the home folder.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ -s "$state/display" ]; then
  DISPLAY=$(cat "$state/display")
  export DISPLAY
fi
caption="Reflection - Z - Y"
app_pid=""

# driver ARGS...: the driver program, its output without carriage returns.
# With $desktop set, in that Wine desktop, where the program's window is.
# A call that has not ended within driver_seconds (60 unless set) fails.
desktop=""
driver() {
  if [ -n "$desktop" ]; then
    timeout "${driver_seconds:-60}" wine explorer "/desktop=$desktop" "$driver_exe" "$@" | tr -d '\r'
  else
    timeout "${driver_seconds:-60}" wine "$driver_exe" "$@" | tr -d '\r'
  fi
}

# start_program EXE: starts the program and waits for its window; sets app_pid.
start_program() {
  wine "$1" >"$state/program.log" 2>&1 &
  app_pid=$!
  driver focus >/dev/null || { echo "FAIL: the program's window did not come up"; return 1; }
}

# close_program: asks the window to close (as the close button does) and
# checks that the program ended with status 0.
close_program() {
  driver close >/dev/null
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; return 1; }
}

# The program's X window (the client area: there is no window manager) and
# its place on the screen.
window_id() { xdotool search --sync --onlyvisible --name "^$caption\$" | head -n 1; }
window_origin() {
  local info
  info=$(xwininfo -id "$1")
  origin_x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  origin_y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

# shoot_settled WINDOW FILE: a screenshot of an X window once it has stopped
# changing: two in a row alike (at most about 10 s of tries).
shoot_settled() {
  local previous="$2.previous.png"
  import -window "$1" "$previous"
  for _ in $(seq 50); do
    sleep 0.2
    import -window "$1" "$2"
    [ "$(compare -metric AE "$2" "$previous" null: 2>&1 || true)" == 0 ] && break
    cp "$2" "$previous"
  done
  rm -f "$previous"
}

stop_program() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Checks for the tests that drive the window by hand; $failed is 1 after any failure.
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect() {  # expect WHAT ACTUAL EXPECTED
  [ "$2" == "$3" ] || fail "$1: \"$2\", expected \"$3\""
}
# expect_soon WHAT EXPECTED COMMAND...: as expect, for a change that takes a moment.
expect_soon() {
  local what=$1 expected=$2 actual
  shift 2
  for _ in $(seq 25); do
    actual=$("$@")
    [ "$actual" == "$expected" ] && return 0
    sleep 0.2
  done
  fail "$what: \"$actual\", expected \"$expected\""
}
