#!/usr/bin/env bash
# The packages: the zip holds the program and the converter; the installer,
# run silently under Wine, puts both in Program Files with a Start-menu shortcut
# and an entry in the installed-programs list, the installed program starts,
# and its uninstaller removes all of it.
set -euo pipefail
state=$1
packages=$2
program=$3
driver_exe=$4
converter=$5
source "$(dirname "$0")/wine.sh" "$state"
trap stop_program EXIT
work=$(mktemp -d)
trap 'stop_program; rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The zip: the program file, the converter and nothing else.
[ "$(unzip -Z1 "$packages.zip" | sort | tr '\n' ' ')" == "reflection-zy-convert.exe reflection-zy.exe " ] ||
  fail "the zip holds $(unzip -Z1 "$packages.zip" | tr '\n' ' ')"
unzip -p "$packages.zip" reflection-zy.exe | cmp -s - "$program" || fail "the zip's program is not the one built"
unzip -p "$packages.zip" reflection-zy-convert.exe | cmp -s - "$converter" || fail "the zip's converter is not the one built"
echo "zip ok: $(stat -c %s "$packages.zip") bytes"

# What the prefix holds outside Windows' own folder, and the keys the
# installer may write.
drive="$WINEPREFIX/drive_c"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\reflection-zy'
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -print | sort)
  for key in "$uninstall_key" 'HKLM\Software\ZORVEL' 'HKCU\Software\ZORVEL'; do
    wine reg query "$key" >/dev/null 2>&1 && echo "registry: $key"
  done
  return 0
}
snapshot >"$work/before"

wine "$packages.exe" /S >/dev/null 2>&1
timeout 60 wineserver -w
folder="$drive/Program Files/Reflection - Z - Y"
[ -f "$folder/reflection-zy.exe" ] || fail "no program in $folder"
cmp -s "$folder/reflection-zy.exe" "$program" || fail "the installed program is not the one built"
cmp -s "$folder/reflection-zy-convert.exe" "$converter" || fail "the installed converter is not the one built"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller"
shortcut=$(find "$drive/ProgramData/Microsoft/Windows/Start Menu" -name 'Reflection - Z - Y.lnk' | head -n 1)
[ -n "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
grep -Eq 'DisplayVersion +REG_SZ +1\.00$' <<<"$entry" || fail "the installed-programs entry has no version 1.00"
grep -Eq 'Publisher +REG_SZ +ZORVEL$' <<<"$entry" || fail "the installed-programs entry has no publisher ZORVEL"
grep -Eq 'DisplayName +REG_SZ +Reflection - Z - Y' <<<"$entry" || fail "the installed-programs entry has no name"
echo "installed: ${folder#"$drive/"}, ${shortcut#"$drive/"}"

start_program "C:\\Program Files\\Reflection - Z - Y\\reflection-zy.exe"
[ "$(driver text Zo)" == "50.0" ] || fail "the installed program does not show its initial texts"
close_program
echo "the installed program starts"
version=$(timeout 60 wine "C:\\Program Files\\Reflection - Z - Y\\reflection-zy-convert.exe" --version | tr -d '\r')
[ "$version" = "reflection-zy-convert 1.00" ] || fail "the installed converter says '$version'"

wine "C:\\Program Files\\Reflection - Z - Y\\Uninstall.exe" /S >/dev/null 2>&1
timeout 60 wineserver -w
# The uninstaller runs from a copy in Temp, which Windows deletes at its next
# start: restart this one. Wine's restart deletes the copy but not its
# folder, which is left out of the comparison.
wineboot --restart >/dev/null 2>&1
timeout 60 wineserver -w
snapshot | grep -Ev '/Temp/~nsu[0-9]+\.tmp$' >"$work/after"
diff "$work/before" "$work/after" || fail "the uninstaller left the lines marked > above"
[ "$failed" -eq 0 ] && echo "uninstalled: nothing left behind"
exit "$failed"
