#!/usr/bin/env bash
# Builds the Windows program on this machine and packs it: installs what is
# missing, draws the icon with a native build (the icon tool needs Qt),
# cross-builds with mingw-w64 into build/windows, and makes the zip and the
# NSIS installer there; prints their paths. With RZY_ICON_FILE set to an
# icon a native build already drew, it skips the native build. With a
# certificate (RZY_SIGN_PKCS12 and RZY_SIGN_PASSWORD_FILE, see
# scripts/sign-windows.sh) it signs the program before it is packed and the
# installer after.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows

icon=${RZY_ICON_FILE:-}
if [ -z "$icon" ]; then
  cmake --preset app >/dev/null
  cmake --build --preset app --target rzy_icons
  icon=$PWD/build/app/ui/icons/reflection-zy.ico
fi
cmake --preset windows -DRZY_ICON_FILE="$icon" >/dev/null
cmake --build --preset windows
name=$(sed -n 's/.*kWindowName = "\(.*\)";/\1/p' build/windows/generated/layout/product.h)
scripts/sign-windows.sh --name "$name" build/windows/win/reflection-zy.exe
(cd build/windows && cpack >/dev/null)
scripts/sign-windows.sh --name "$name" build/windows/reflection-zy-*-win64.exe
ls "$PWD"/build/windows/reflection-zy-*-win64.zip "$PWD"/build/windows/reflection-zy-*-win64.exe
