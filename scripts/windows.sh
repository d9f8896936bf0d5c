#!/usr/bin/env bash
# Builds the Windows program on this machine and packs it: installs what is
# missing, draws the icon with the host tools (scripts/host.sh: the icon tool
# needs Qt), cross-builds with mingw-w64 into build/windows, and makes the zip
# and the NSIS installer there (scripts/pack-windows.sh); prints their paths.
# With a certificate (RZY_SIGN_PKCS12 and RZY_SIGN_PASSWORD_FILE, see
# scripts/sign-windows.sh) it signs the program before it is packed and the
# installer after.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
scripts/host.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
scripts/pack-windows.sh build/windows
ls "$PWD"/build/windows/reflection-zy-*-win64.zip "$PWD"/build/windows/reflection-zy-*-win64.exe
