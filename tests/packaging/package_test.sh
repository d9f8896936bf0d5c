#!/usr/bin/env bash
# The desktop files pass their validators, the Debian package holds what it
# should with the right control fields, and the program unpacked from it
# starts (offscreen, and in a real X server) without a system install.
set -euo pipefail
build=$1
app_id=$2
hardened=${3:-0}  # 1 where the build has Debian's hardening flags (RZY_HARDEN)
caption="Reflection - Z - Y"
source "$(dirname "$0")/../xvfb.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

echo "== desktop-file-validate"
desktop-file-validate "$build/packaging/$app_id.desktop" | tee "$work/desktop.log"
[ ! -s "$work/desktop.log" ] || fail "the desktop entry has warnings"

echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$build/packaging/$app_id.metainfo.xml"
grep -qxF "  <project_license>MIT</project_license>" "$build/packaging/$app_id.metainfo.xml" ||
  fail "the metainfo does not name the MIT licence"

echo "== cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/*.deb)
echo "$(basename "$deb")"
[ "$(basename "$deb")" = "reflection-zy_1.00_$(dpkg --print-architecture).deb" ] || fail "package file name"

echo "== dpkg-deb --info"
dpkg-deb --info "$deb"
[ "$(dpkg-deb --field "$deb" Package)" = "reflection-zy" ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Version)" = "1.00" ] || fail "version"
depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for needed in fonts-liberation qt6-wayland libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qxF "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done

echo "== dpkg-deb --contents"
dpkg-deb --contents "$deb" | awk '{print $NF}' | sort >"$work/contents"
cat "$work/contents"
expected=(
  ./usr/bin/reflection-zy
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/doc/reflection-zy/copyright
  ./usr/share/doc/reflection-zy/changelog.gz
  ./usr/share/man/man1/reflection-zy.1.gz
  ./usr/bin/reflection-zy-convert
  ./usr/share/man/man1/reflection-zy-convert.1.gz
)
# The sizes the hicolor theme's index lists; it has no 20 or 40 folders.
theme_sizes=(16 22 24 32 48 64 128 256)
for size in "${theme_sizes[@]}"; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "missing $path"
done
installed=$(grep -o "hicolor/[0-9x]*/" "$work/contents" | sort -u | wc -l)
[ "$installed" -eq ${#theme_sizes[@]} ] || fail "icons in $installed hicolor folders, not ${#theme_sizes[@]}"

echo "== lintian"
# Errors and warnings fail; the pedantic and informational tags are shown to
# be read. A package that lintian could not judge fails too.
command -v lintian >/dev/null || fail "lintian is missing (scripts/deps.sh test installs it)"
status=0
lintian --fail-on error,warning --display-level ">=pedantic" --display-experimental --show-overrides \
  "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" || echo "(no tags)"
[ "$status" -eq 0 ] || fail "lintian: errors or warnings"

echo "== unpacked into $work/root"
dpkg-deb -x "$deb" "$work/root"
grep -qx "License: MIT" "$work/root/usr/share/doc/reflection-zy/copyright" || fail "copyright: not MIT"
for size in "${theme_sizes[@]}"; do
  file "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
    grep -q "PNG image data, $size x $size" || fail "icon of size $size"
done
program="$work/root/usr/bin/reflection-zy"
file "$program" | grep -q "pie executable.*, stripped" || fail "not a stripped position-independent program: $(file "$program")"
if [ "$hardened" = 1 ]; then
  readelf -d "$program" | grep "BIND_NOW" >/dev/null || fail "no immediate binding"
  readelf -lW "$program" | grep "GNU_RELRO" >/dev/null || fail "no read-only relocations"
  readelf -sW --dyn-syms "$program" | grep "__[a-z_]*_chk@" >/dev/null || fail "no fortified C library call"
  # Debian's own judgement, as lintian's hardening tags use it.
  command -v hardening-check >/dev/null || fail "hardening-check is missing (scripts/deps.sh test installs devscripts)"
  hardening-check "$program" || fail "hardening-check"
fi
zcat "$work/root/usr/share/doc/reflection-zy/changelog.gz" | head -n 1 | grep -qF "reflection-zy (1.00)" ||
  fail "the changelog does not start at 1.00"
man --warnings -l "$work/root/usr/share/man/man1/reflection-zy.1.gz" 2>&1 >/dev/null | tee "$work/man.log"
[ ! -s "$work/man.log" ] || fail "the manual page has warnings"
man_text=$(MANWIDTH=200 man -l "$work/root/usr/share/man/man1/reflection-zy.1.gz" 2>/dev/null)
for word in --help --version "-style name" "-platform name" "-display display" QT_STYLE_OVERRIDE; do
  grep -qF -- "$word" <<<"$man_text" || fail "the manual page does not list $word"
done
if ldd "$program" | grep -q "not found"; then ldd "$program"; fail "unresolved libraries"; fi

echo "== the unpacked converter"
converter="$work/root/usr/bin/reflection-zy-convert"
file "$converter" | grep -q "pie executable.*, stripped" || fail "the converter: $(file "$converter")"
man --warnings -l "$work/root/usr/share/man/man1/reflection-zy-convert.1.gz" 2>&1 >/dev/null | tee "$work/man.log"
[ ! -s "$work/man.log" ] || fail "the converter's manual page has warnings"
[ "$("$converter" --version)" = "reflection-zy-convert 1.00" ] || fail "the converter's version"
printf '# MHz S RI R 50\n100 0 0\n' | "$converter" - | tail -n 1 | grep -q '^1e+08,0e+00,' ||
  fail "the converter's row of a matched load"

echo "== the unpacked program on the offscreen platform"
QT_QPA_PLATFORM=offscreen "$program" >"$work/offscreen.log" 2>&1 &
app_pid=$!
sleep 2
kill -0 "$app_pid" 2>/dev/null || { cat "$work/offscreen.log"; fail "it ended by itself"; }
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

echo "== the unpacked program in Xvfb"
start_xvfb
"$program" >"$work/x.log" 2>&1 &
app_pid=$!
window=$(wait_for_window "$caption" "$app_pid") || { cat "$work/x.log"; exit 1; }
xwininfo -id "$window" | grep -E "Width|Height"
xprop -id "$window" WM_CLASS | grep -q '"reflection-zy"' || fail "WM_CLASS"
# Qt's X11 plugin hands the window manager the sizes up to 64; larger ones
# come from the icon theme, through the desktop entry.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' ')
echo "window icons: $icons"
for size in 16 32 48 64; do
  grep -q "Icon ($size x $size)" <<<"$icons" || fail "no $size-pixel window icon"
done
echo "package ok"
