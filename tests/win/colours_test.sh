#!/usr/bin/env bash
# The window in a dark colour scheme (the prefix's HKCU\Control Panel\Colors,
# as Windows keeps it): in a screenshot, every label's text reads on the
# face colour, the title's red and the maker's blue lightened to at least
# 4.5 : 1 and the captions in the scheme's text colour; the boxes take the
# scheme's window colours. The scheme is put back afterwards.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
source "$(dirname "$0")/wine.sh" "$state"
for tool in import python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done
colours='HKCU\Control Panel\Colors'
declare -A scheme=([ButtonFace]="0 0 0" [ButtonText]="255 255 255" [Window]="16 16 16" [WindowText]="255 255 255")
declare -A saved
for name in "${!scheme[@]}"; do
  saved[$name]=$(wine reg query "$colours" /v "$name" | tr -d '\r' | sed -n -E "s/^ +$name +REG_SZ +//p")
done
restore() {
  stop_program
  for name in "${!saved[@]}"; do wine reg add "$colours" /v "$name" /t REG_SZ /d "${saved[$name]}" /f >/dev/null 2>&1; done
  timeout 60 wineserver -w
}
trap restore EXIT
for name in "${!scheme[@]}"; do wine reg add "$colours" /v "$name" /t REG_SZ /d "${scheme[$name]}" /f >/dev/null 2>&1; done

start_program "$program"
shoot_settled "$(window_id)" "$state/dark.png"
close_program

# For each label (its place in twips, at 96 dpi 15 to the pixel) the
# commonest colour is its background and the commonest other one its text.
python3 - "$state/dark.png" <<'PY'
import collections, subprocess, sys

def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(channel, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b

def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)

shot = sys.argv[1]
width, height = map(int, subprocess.check_output(["identify", "-format", "%w %h", shot]).split())
raw = subprocess.check_output(["convert", shot, "-depth", "8", "rgb:-"])
def pixel(x, y):
    i = 3 * (y * width + x)
    return tuple(raw[i:i + 3])

labels = {  # name: left, top, width, height (twips), the least contrast
    "TITLE": (4320, 240, 6495, 495),
    "ZORVEL": (7680, 5280, 2295, 375),
    "web_address": (7680, 5760, 2295, 375),
    "Reference Z": (840, 360, 1695, 375),
}
failed = False
for name, (left, top, w, h) in labels.items():
    counts = collections.Counter(pixel(x, y) for x in range(left // 15, (left + w) // 15)
                                 for y in range(top // 15, (top + h) // 15))
    (background, _), (text, _) = counts.most_common(2)
    ratio = contrast(text, background)
    print(f"{name}: text {text} on {background}, {ratio:.2f} : 1")
    if background != (0, 0, 0):
        print(f"FAIL: {name} is not on the scheme's face colour"); failed = True
    if ratio < 4.5:
        print(f"FAIL: {name} does not read"); failed = True
box = collections.Counter(pixel(x, y) for x in range(185, 240) for y in range(120, 135)).most_common(1)[0][0]
print(f"RhoMagIn's background: {box}")
if box != (16, 16, 16):
    print("FAIL: the boxes do not take the scheme's window colour"); failed = True
sys.exit(1 if failed else 0)
PY
