#!/usr/bin/env bash
# The window under Wine, driven by messages: its size, controls and start
# state, then every case of the shared press table on a fresh sheet, each
# giving the core's fourteen texts (a failed press: the warning, then the
# focus on the field to mend). Closing ends the program with status 0.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
cases=$4
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT

start_program "$program"
driver layout
driver cases "$(winepath -w "$cases")"
# What a screen reader is told, where Wine answers.
driver names
close_program
echo "window ok"
