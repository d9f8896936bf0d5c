#!/usr/bin/env bash
# Installs what is missing, builds the program and makes its Debian package
# in build/app; prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh package
cmake --preset app >/dev/null
cmake --build --preset app
(cd build/app && cpack -G DEB >/dev/null)
ls "$PWD"/build/app/reflection-zy_*.deb
