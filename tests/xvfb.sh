# Shell helpers for tests that need a real X server; source this file.
# start_xvfb [SCREEN]: starts a private Xvfb on a free display (by default
#   1024x768x24) and exports DISPLAY.
# wait_for_window TITLE PID: waits until a viewable window TITLE exists and
#   prints its id; fails if the process PID ends first or 20 s pass.
# stop_all: ends the program in $app_pid, if any, and the server.
# matches_reviewed WINDOW PNG REVIEWED: takes the window's picture into PNG
#   until it is the reviewed one (a slow machine may not have painted yet),
#   for up to 5 s; fails, keeping the differences beside PNG, if it never is
#   (the rule: reviewed_picture.sh).
# check_screenshot PNG: fails if the window in it looks blank or lacks the
#   title's red or the maker's blue.

xvfb_pid=""
app_pid=""

start_xvfb() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$fd_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.1; done
  [ -s "$fd_file" ] || { echo "FAIL: Xvfb did not start"; return 1; }
  export DISPLAY=":$(tr -d '\n' <"$fd_file")"
  rm -f "$fd_file"
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

stop_all() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  app_pid=""
  stop_xvfb
}

wait_for_window() {
  local title=$1 pid=$2
  for _ in $(seq 200); do
    if xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; then
      xwininfo -name "$title" | awk '/Window id:/ {print $4}'
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended" >&2; return 1; }
    sleep 0.1
  done
  echo "FAIL: no window \"$title\"" >&2
  return 1
}

check_screenshot() {
  local shot=$1 colours title_red maker_blue
  colours=$(convert "$shot" -format %k info:)
  title_red=$(convert "$shot" txt:- | grep -c '#C00000' || true)
  maker_blue=$(convert "$shot" txt:- | grep -c '#0000C0' || true)
  echo "colours: $colours, title red pixels: $title_red, maker blue pixels: $maker_blue"
  [ "$colours" -gt 20 ] || { echo "FAIL: the window looks blank"; return 1; }
  [ "$title_red" -gt 100 ] && [ "$maker_blue" -gt 100 ] || { echo "FAIL: title or maker's sign missing"; return 1; }
}

source "$(dirname "${BASH_SOURCE[0]}")/reviewed_picture.sh"  # as_reviewed

matches_reviewed() {
  local window=$1 shot=$2 reviewed=$3 verdict alike=false
  for _ in $(seq 10); do
    import -window "$window" "$shot"
    verdict=$(as_reviewed "$shot" "$reviewed" "${shot%.png}-diff.png") && alike=true && break
    sleep 0.5
  done
  echo "$verdict"
  $alike || { echo "FAIL: not the reviewed picture (differences in ${shot%.png}-diff.png)"; return 1; }
  rm -f "${shot%.png}-diff.png"
}
