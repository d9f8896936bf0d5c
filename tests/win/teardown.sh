#!/usr/bin/env bash
# Ends Wine and the Xvfb server of the Windows tests and removes the prefix.
set -uo pipefail
state=$1
[ -d "$state" ] || exit 0
source "$(dirname "$0")/wine.sh" "$state"
[ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null
if [ -s "$state/xvfb.pid" ]; then
  kill "$(cat "$state/xvfb.pid")" 2>/dev/null
fi
rm -rf "$WINEPREFIX" "$state/xvfb.pid"
echo "wine and Xvfb ended"
