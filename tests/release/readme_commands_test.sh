#!/usr/bin/env bash
# The README's commands as a new user runs them, in clean clones of the commit
# under test (HEAD: uncommitted changes are no part of it), not in the build
# trees the other tests share. In one clone, one after the other, as the
# README has them (they share build/app, as they do for a user):
#   scripts/run.sh      the window maps in a private Xvfb and closes with
#                       status 0 at a close request; without a display it
#                       says so in one line with status 1
#   scripts/package.sh  leaves the .deb, which lintian passes
#   scripts/windows.sh  leaves the zip and the installer
#   scripts/web.sh      leaves the single page and the served files
#   scripts/fuzz.sh     a few seconds, with two workers
#   scripts/release.sh  gathers the files with their SHA256SUMS
# Then scripts/release.sh in a second clone, from nothing and minutes later,
# must give the same bytes, file by file; diffoscope shows what differs.
#   tests/release/readme_commands_test.sh [FOLDER]   (default build/clean)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
work=$(realpath -m "${1:-build/clean}")
caption="Reflection - Z - Y"
source tests/xvfb.sh
trap stop_all EXIT
fail() { echo "FAIL: $*"; exit 1; }

commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: uncommitted changes are not tested; this tests the commit $commit"
fi
rm -rf "$work"
mkdir -p "$work"
clone() {
  git clone -q --no-local "$root" "$work/$1"
  git -C "$work/$1" checkout -q --detach "$commit"
}
times=()
# timed NAME COMMAND...: runs it with its output in $work/NAME.log (NAME's
# blanks and slashes made dashes), and keeps its time.
timed() {
  local name=$1 start=$SECONDS log
  shift
  log=$work/$(tr ' /,' '---' <<<"$name").log
  "$@" >"$log" 2>&1 || { tail -n 40 "$log"; fail "$name (log: $log)"; }
  times+=("$name: $((SECONDS - start)) s")
  echo "${times[-1]}"
}

echo "== the README's commands in a clean clone: $work/a"
clone a
cd "$work/a"

start_xvfb
start=$SECONDS
scripts/run.sh >"$work/run.sh.log" 2>&1 &
app_pid=$!
# It builds first: wait_for_window's 20 seconds start once the build is done.
while ! xwininfo -name "$caption" >/dev/null 2>&1 && kill -0 "$app_pid" 2>/dev/null &&
  ! grep -q "^\[[0-9]*/[0-9]*\] Linking CXX executable ui/reflection-zy" "$work/run.sh.log"; do
  sleep 0.5
done
window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/run.sh.log"; fail "scripts/run.sh: no window"; }
"$root/tests/release/close_window.py" "$window"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "scripts/run.sh: the window did not close when asked"
status=0
wait "$app_pid" || status=$?
app_pid=""
times+=("scripts/run.sh, to the window: $((SECONDS - start)) s")
echo "${times[-1]}"
[ "$status" -eq 0 ] || { cat "$work/run.sh.log"; fail "scripts/run.sh ended with status $status"; }
stop_xvfb
status=0
env -u DISPLAY -u WAYLAND_DISPLAY scripts/run.sh >"$work/run-no-display.log" 2>&1 || status=$?
message=$(grep -v "^ninja: " "$work/run-no-display.log")
[ "$status" -eq 1 ] && [ "$(wc -l <<<"$message")" -eq 1 ] ||
  fail "without a display: status $status, not 1 with one line: $message"
echo "without a display: $message"

timed scripts/package.sh scripts/package.sh
deb=$(ls build/app/reflection-zy_*_*.deb)
timed scripts/windows.sh scripts/windows.sh
ls build/windows/reflection-zy-*-win64.zip build/windows/reflection-zy-*-win64.exe >/dev/null
timed scripts/web.sh scripts/web.sh
ls build/web/reflection-zy.html build/web/served/reflection-zy.html build/web/served/reflection-zy.wasm \
  build/web/served/reflection-zy.webmanifest build/web/served/service-worker.js >/dev/null
timed "scripts/fuzz.sh" scripts/fuzz.sh --fast 5 -jobs=2 -workers=2
grep -E "^presses, all 2 workers: [1-9]" "$work/scripts-fuzz.sh.log" || fail "the fuzzer's presses"

echo "== lintian on $deb"
status=0
lintian --fail-on error,warning --display-level ">=pedantic" "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || echo "(no tags)"
[ "$status" -eq 0 ] || fail "lintian: errors or warnings"

timed "scripts/release.sh, after those" scripts/release.sh --force "$work/files-a"

echo "== scripts/release.sh in a second clean clone: $work/b"
clone b
cd "$work/b"
timed "scripts/release.sh, from a fresh clone" scripts/release.sh --force "$work/files-b"

echo "== the two releases, byte for byte"
cd "$work"
"$root/tests/release/sums_test.sh" files-a || fail "SHA256SUMS does not match the files"
(cd files-a && find . -type f | sort) >a.list
(cd files-b && find . -type f | sort) >b.list
diff a.list b.list || fail "the releases hold different files"
differ=0
while read -r file; do
  if cmp -s "files-a/$file" "files-b/$file"; then
    echo "identical: ${file#./}"
  else
    echo "DIFFERS: ${file#./}"
    differ=1
    if command -v diffoscope >/dev/null; then
      timeout 300 diffoscope "files-a/$file" "files-b/$file" | head -n 60 || true
    fi
  fi
done <a.list
[ "$differ" -eq 0 ] || fail "two releases of $commit differ"

echo "== times"
printf '%s\n' "${times[@]}"
echo "README commands ok"
