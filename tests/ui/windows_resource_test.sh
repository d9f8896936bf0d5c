#!/usr/bin/env bash
# Compiles the Windows resource (icon and version) with mingw's windres and
# checks that the object holds a resource section. Skips (77) without windres.
set -euo pipefail
rc_file=$1
out_dir=$2
windres=$(command -v x86_64-w64-mingw32-windres || true)
if [ -z "$windres" ]; then
  echo "x86_64-w64-mingw32-windres is not installed: skipped"
  exit 77
fi
object="$out_dir/reflection-zy-rc.o"
# The file needs no headers; the host's preprocessor does.
"$windres" --preprocessor=cpp --preprocessor-arg=-P -i "$rc_file" -o "$object"
objdump=$(command -v x86_64-w64-mingw32-objdump || echo objdump)
"$objdump" -h "$object" | grep -q '\.rsrc'
# The version strings and the icon went in.
"$windres" --preprocessor=cpp --preprocessor-arg=-P -i "$rc_file" -O res -o "$out_dir/reflection-zy.res"
strings -el "$out_dir/reflection-zy.res" | grep -qx 'ZORVEL'
strings -el "$out_dir/reflection-zy.res" | grep -qx '1.00'
echo "windows resource ok"
