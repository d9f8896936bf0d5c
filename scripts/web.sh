#!/usr/bin/env bash
# Installs what is missing and builds the page with emscripten in build/web
# (and the program its tests compare with the native build):
#   build/web/reflection-zy.html          one self-contained file, to open
#   build/web/served/reflection-zy.html   and reflection-zy.wasm beside it,
#                                         for a web server, with its
#                                         manifest, icons and service worker
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
# The icons are drawn by the native build's icon tool (Qt): the release
# build's, else the program's own build makes it.
tool=$PWD/build/release/ui/rzy_icon_tool
if [ ! -x "$tool" ]; then
  scripts/deps.sh run
  cmake --preset app >/dev/null
  cmake --build --preset app --target rzy_icon_tool
  tool=$PWD/build/app/ui/rzy_icon_tool
fi
cmake --preset web -DRZY_ICON_TOOL="$tool" >/dev/null
cmake --build --preset web
ls -l "$PWD"/build/web/reflection-zy.html "$PWD"/build/web/served/*
