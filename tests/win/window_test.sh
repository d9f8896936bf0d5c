#!/usr/bin/env bash
# The window under Wine, driven by messages: its size, controls and start
# state, then every case of the shared press table on a fresh sheet, each
# giving the core's fourteen texts (a failed press: the warning, then the
# focus on the field to mend). A failed press after a successful one
# changes no box: Zo 0 after 0.5 at 30 degrees. Maximizing moves no control; closing ends the
# program with status 0. At 120 dpi the window and its controls scale.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
cases=$4
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT

start_program "$program"
driver layout
driver maximize
# The whole press table in one call, about a second a case.
driver_timeout=240 driver cases "$(winepath -w "$cases")"
driver set RhoMagIn 0.5
driver set RhoAngIn 30
driver press Reflection
driver texts >"$state/after-success"
driver set Zo 0
warning=$(driver press Reflection)
[ -n "$warning" ] || { echo "FAIL: Zo 0 gave no warning"; exit 1; }
# Zo as typed, every other box as the successful press left it.
sed 's/^Zo=.*/Zo=0/' "$state/after-success" >"$state/expected"
driver texts | diff "$state/expected" - ||
  { echo "FAIL: the failed press (\"$warning\") changed the boxes marked > above"; exit 1; }
echo "a failed press after 0.5 at 30 degrees changes no box: $(tr '\n' ' ' <"$state/after-success")"
# What a screen reader is told, where Wine answers.
driver names
close_program

desktop_key='HKCU\Control Panel\Desktop'
wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1
start_program "$program"
status=0
driver layout 120 || status=$?
wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
[ "$status" -eq 0 ] || exit 1
close_program
echo "window ok"
