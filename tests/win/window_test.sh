#!/usr/bin/env bash
# The window under Wine, driven by messages: its size, controls and start
# state, then every case of the shared press table on a fresh sheet, each
# giving the core's fourteen texts (a failed press: the warning, then the
# focus on the field to mend). Maximizing moves no control; closing ends the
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
driver cases "$(winepath -w "$cases")"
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
