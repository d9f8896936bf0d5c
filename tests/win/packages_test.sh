#!/usr/bin/env bash
# The packages: the zip holds the program and the converter; the installer,
# run silently under Wine, puts both in Program Files with a Start-menu
# shortcut and an entry in the installed-programs list; at 192 dpi its
# welcome page shows the side picture drawn for that resolution
# (SIDE_PICTURE, the build's), not a smaller one enlarged; the shortcut's
# target and the entry's icon and uninstall command are followed as Windows
# would: the program they name starts, and the uninstaller removes all of it.
set -euo pipefail
shopt -s extglob
state=$1
packages=$2
program=$3
driver_exe=$4
side_picture=$5
converter=$6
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

# The welcome page at 192 dpi, before the snapshot: the installer, ended
# there, leaves its temporary folder. The side picture, bluish, fills the
# top left of the window; its first grey row (the line above the buttons)
# and, on the row above, its first grey column (the white page) end it.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
wine "$packages.exe" >/dev/null 2>&1 &
setup_window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$caption Setup\$" | head -n 1)
shoot_settled "$setup_window" "$work/welcome.png"
wineserver -k
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
first_grey() {  # first_grey WIDTHxHEIGHT+X+Y FROM: the first grey pixel of that strip from FROM on
  convert "$work/welcome.png" -crop "$1" +repage -depth 8 txt:- | awk -v from="$2" -F'[(),]+' '
    NR > 1 && !found && NR - 2 >= from && $3 == $4 && $4 == $5 { print NR - 2; found = 1 }'
}
side_height=$(first_grey "1x$(identify -format %h "$work/welcome.png")+2+0" 100)
side_width=$(first_grey "$(identify -format %w "$work/welcome.png")x1+0+$((side_height - 1))" 0)
convert "$work/welcome.png" -crop "${side_width}x${side_height}+0+0" +repage "$work/side.png"
apart=$(compare -metric AE -fuzz 10% "$work/side.png" \( "$side_picture" -resize "${side_width}x${side_height}!" \) \
  null: 2>&1 || true)
echo "welcome page at 192 dpi: a side picture of ${side_width}x${side_height}, $apart pixels apart from the one drawn"
[ "$apart" -le 1000 ] 2>/dev/null || fail "the welcome page at 192 dpi does not show the side picture drawn for it"
timeout 60 wineserver -w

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
cmp -s "$folder/reflection-zy-convert.exe" "$converter" || fail "the installed converter is not the one built"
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
version=$(timeout 60 wine "C:\\Program Files\\Reflection - Z - Y\\reflection-zy-convert.exe" --version | tr -d '\r')
[ "$version" = "reflection-zy-convert 1.00" ] || fail "the installed converter says '$version'"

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
