#!/usr/bin/env bash
# The resources of the built program file: the icon's thirteen images, the
# version block as Windows reads it, the manifest, and no DLL beyond
# Windows' own.
set -euo pipefail
state=$1
program=$2
driver_exe=$3
source "$(dirname "$0")/wine.sh" "$state"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The icon: thirteen images, in the order, sizes and depths of its table.
wrestool -x --type=14 "$program" >"$work/icon.ico"
icotool -l "$work/icon.ico" | sed -E 's/.*--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+).*/\1x\2x\3/' \
  >"$work/images"
cat >"$work/expected" <<'LIST'
32x32x4
16x16x4
48x48x8
32x32x8
16x16x8
256x256x32
64x64x32
48x48x32
40x40x32
32x32x32
24x24x32
20x20x32
16x16x32
LIST
diff "$work/expected" "$work/images" || fail "the icon's images"
echo "icon: $(wc -l <"$work/images") images"

# The version block, read by Windows' own GetFileVersionInfo.
version=$(driver version "$(winepath -w "$program")")
echo "$version"
for line in FixedFileVersion=1.0.0.0 FixedProductVersion=1.0.0.0 CompanyName=ZORVEL FileVersion=1.00 \
    ProductVersion=1.00 "ProductName=Reflection - Z - Y" "LegalCopyright=Copyright (C) 2026 ZORVEL"; do
  grep -qxF "$line" <<<"$version" || fail "no $line in the version block"
done

# The manifest: common controls 6 and per-monitor DPI awareness.
wrestool -x --type=24 --raw "$program" >"$work/manifest"
grep -q 'Microsoft.Windows.Common-Controls' "$work/manifest" || fail "no common controls 6 in the manifest"
grep -q 'PerMonitorV2' "$work/manifest" || fail "no per-monitor DPI awareness in the manifest"

# Linked statically: only DLLs that every Windows has.
dlls=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print tolower($3)}' | sort)
echo "imports: $(tr '\n' ' ' <<<"$dlls")"
for dll in $dlls; do
  case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | ole32.dll | msvcrt.dll) ;;
    *) fail "imports $dll" ;;
  esac
done
echo "size: $(stat -c %s "$program") bytes"
[ "$failed" -eq 0 ] && echo "resources ok"
exit "$failed"
