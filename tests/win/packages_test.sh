#!/usr/bin/env bash
# The packages: the zip holds the program alone; the installer, run silently
# under Wine, puts the program in Program Files with a Start-menu shortcut
# and an entry in the installed-programs list; the shortcut's target and
# the entry's icon and uninstall command are followed as Windows would: the
# program they name starts, and the uninstaller removes all of it.
set -euo pipefail
shopt -s extglob
state=$1
packages=$2
program=$3
driver_exe=$4
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The zip: the program file and nothing else.
[ "$(unzip -Z1 "$packages.zip")" == "reflection-zy.exe" ] || fail "the zip holds $(unzip -Z1 "$packages.zip" | tr '\n' ' ')"
unzip -p "$packages.zip" reflection-zy.exe | cmp -s - "$program" || fail "the zip's program is not the one built"
echo "zip ok: $(stat -c %s "$packages.zip") bytes"

# What the prefix holds outside Windows' own folder, and the keys the
# installer may write. An uninstaller's copy in Temp leaves its folder
# behind under Wine (below), from this test or an earlier one.
drive="$WINEPREFIX/drive_c"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\reflection-zy'
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -print | sort) | grep -Ev '/Temp/~nsu[0-9]+\.tmp$'
  for key in "$uninstall_key" 'HKLM\Software\ZORVEL' 'HKCU\Software\ZORVEL'; do
    wine reg query "$key" >/dev/null 2>&1 && echo "registry: $key"
  done
  return 0
}
snapshot >"$work/before"

# The installer's version block, as Windows' Properties dialog reads it.
installer_version=$(driver version "$(winepath -w "$packages.exe")")
for line in FixedFileVersion=1.0.0.0 FixedProductVersion=1.0.0.0 CompanyName=ZORVEL ProductVersion=1.00 \
    "ProductName=Reflection - Z - Y" "LegalCopyright=Copyright (C) 2026 ZORVEL"; do
  grep -qxF "$line" <<<"$installer_version" || fail "no $line in the installer's version block"
done

wine "$packages.exe" /S >/dev/null 2>&1
timeout 60 wineserver -w
folder="$drive/Program Files/Reflection - Z - Y"
[ -f "$folder/reflection-zy.exe" ] || fail "no program in $folder"
cmp -s "$folder/reflection-zy.exe" "$program" || fail "the installed program is not the one built"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller"
shortcut=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu" -name 'Reflection - Z - Y.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
value() { sed -n -E "s/^ +$1 +REG_[A-Z_]+ +//p" <<<"$entry"; }
grep -Eq 'DisplayVersion +REG_SZ +1\.00$' <<<"$entry" || fail "the installed-programs entry has no version 1.00"
grep -Eq 'Publisher +REG_SZ +ZORVEL$' <<<"$entry" || fail "the installed-programs entry has no publisher ZORVEL"
grep -Eq 'DisplayName +REG_SZ +Reflection - Z - Y' <<<"$entry" || fail "the installed-programs entry has no name"
# The size the installed-programs list shows: the files', in KiB.
files_kib=$(find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int(sum / 1024) }')
size=$(value EstimatedSize)
[ -n "$size" ] && (( size >= files_kib - 2 && size <= files_kib + 2 )) ||
  fail "the installed-programs entry gives the size ${size:-(none)}, the files take $files_kib KiB"
echo "installed: ${folder#"$drive/"}, ${shortcut#"$drive/"}, $files_kib KiB"

# A Windows path as a file here: C:\X\Y is drive_c/X/Y.
unix_path() { local path=${1#[Cc]:\\}; echo "$drive/${path//\\//}"; }

# The Start-menu shortcut starts the program that was installed.
target=$("$(dirname "$0")/shortcut_target.py" "$shortcut") || fail "the shortcut cannot be read"
echo "shortcut: $target"
if [ -f "$(unix_path "$target")" ]; then
  cmp -s "$(unix_path "$target")" "$program" || fail "the shortcut's target $target is not the program"
  start_program "$target"
  [ "$(driver text Zo)" == "50.0" ] || fail "the program the shortcut starts does not show its initial texts"
  close_program
  echo "the shortcut starts the program"
else
  fail "the shortcut's target $target does not exist"
fi
# The installed-programs list shows the program's own icon.
icon=$(value DisplayIcon)
icon=${icon%,*([0-9])}
echo "icon: $icon"
if [ -f "$(unix_path "$icon")" ]; then
  wrestool -l --type=14 "$(unix_path "$icon")" | grep -q . || fail "the entry's icon file $icon holds no icon"
else
  fail "the entry's icon file $icon does not exist"
fi
uninstall=$(value UninstallString)
uninstall=${uninstall#\"}
uninstall=${uninstall%\"}
echo "uninstall: $uninstall"
[ -f "$(unix_path "$uninstall")" ] || fail "the entry's uninstaller $uninstall does not exist"
uninstall_link=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu" -name 'Uninstall.lnk' | head -n 1)
[ "$("$(dirname "$0")/shortcut_target.py" "$uninstall_link")" == "$uninstall" ] ||
  fail "the Start menu's Uninstall shortcut is not the entry's uninstaller"

wine "$uninstall" /S >/dev/null 2>&1
timeout 60 wineserver -w
# The uninstaller runs from a copy in Temp, which Windows deletes at its next
# start: restart this one. Wine's restart deletes the copy but not its
# folder, which the snapshot leaves out.
wineboot --restart >/dev/null 2>&1
timeout 60 wineserver -w
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the uninstaller left the lines marked > above"
[ "$failed" -eq 0 ] && echo "uninstalled: nothing left behind"
exit "$failed"
