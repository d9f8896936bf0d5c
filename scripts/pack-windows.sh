#!/usr/bin/env bash
# Packs a built Windows program on the signing route: signs the program
# (scripts/sign-windows.sh, which does nothing without a certificate) under
# the window's name as the build's CMake cache holds it, and the converter, makes the zip and the
# installer from it with CPack in OUT (default: the build folder), and signs
# the installer.
#   scripts/pack-windows.sh BUILD [OUT]
set -euo pipefail
build=$(realpath "$1")
out=$(realpath "${2:-$1}")
sign=$(dirname "$0")/sign-windows.sh
name=$(cmake -N -L "$build" 2>/dev/null | sed -n 's/^RZY_WINDOW_NAME:STRING=//p')
[ -n "$name" ] || { echo "pack-windows.sh: $build holds no configured Windows build (cmake --preset windows)" >&2; exit 1; }
"$sign" --name "$name" "$build/win/reflection-zy.exe"
"$sign" --name "reflection-zy-convert" "$build/convert/reflection-zy-convert.exe"
(cd "$out" && cpack --config "$build/CPackConfig.cmake" >/dev/null)
"$sign" --name "$name" "$out"/reflection-zy-*-win64.exe
