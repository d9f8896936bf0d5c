#!/usr/bin/env bash
# A press's time to its drawn results with and without the details window
# (bench/details_press.cpp), in a private Xvfb server and on Qt's offscreen
# platform.
#   bench/details_press.sh [-b BUILD] [PRESSES]
set -euo pipefail
build=build/release
[ "${1:-}" = "-b" ] && { build=$2; shift 2; }
program=$build/bench/details_press
[ -x "$program" ] || { echo "missing $program (build the release preset)" >&2; exit 1; }
source "$(dirname "$0")/../tests/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb 1600x900x24
QT_QPA_PLATFORM=xcb "$program" "$@"
QT_QPA_PLATFORM=offscreen "$program" "$@"
