#!/usr/bin/env bash
# Installs what is missing and builds the page with emscripten in build/web
# (and the program its tests compare with the native build):
#   build/web/reflection-zy.html          one self-contained file, to open
#   build/web/served/reflection-zy.html   and reflection-zy.wasm beside it,
#                                         for a web server
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
cmake --preset web >/dev/null
cmake --build --preset web
ls -l "$PWD"/build/web/reflection-zy.html "$PWD"/build/web/served/*
