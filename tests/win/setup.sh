#!/usr/bin/env bash
# Starts the Windows tests' own Xvfb server and makes a fresh Wine prefix in
# the build folder, with the fonts the window asks for. Wine needs the server
# while the prefix is made, or its programs get no windows later.
set -euo pipefail
state=$(realpath -m "$1")  # Wine wants an absolute prefix
here=$(dirname "$0")
for tool in wine wineserver Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
"$here/teardown.sh" "$state" >/dev/null 2>&1 || true
rm -rf "$state"
mkdir -p "$state"

# A server that outlives this script: detached, holding none of its pipes.
setsid Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$state/display.fd" </dev/null >/dev/null 2>&1 &
echo $! >"$state/xvfb.pid"
for _ in $(seq 100); do [ -s "$state/display.fd" ] && break; sleep 0.1; done
[ -s "$state/display.fd" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
echo ":$(tr -d '\n' <"$state/display.fd")" >"$state/display"

source "$here/wine.sh" "$state"
start=$(date +%s)
wineboot --init </dev/null >"$state/wineboot.log" 2>&1
timeout 60 wineserver -w

# Debian's fonts-wine are found only inside the prefix; its "MS Sans Serif"
# stays what it is on Windows, a font of a few fixed sizes. Wine lacks the
# TrueType "Microsoft Sans Serif" that the program asks for, and Arial and
# Arial Narrow: the metric-compatible Liberation fonts stand in, as on Linux.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$fonts/"
replacements='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$replacements" /v "Microsoft Sans Serif" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
wine reg add "$replacements" /v "Arial" /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
wine reg add "$replacements" /v "Arial Narrow" /t REG_SZ /d "Liberation Sans Narrow" /f >/dev/null 2>&1
timeout 60 wineserver -w
echo "prefix made in $(( $(date +%s) - start )) s on display $DISPLAY"
