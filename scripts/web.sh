#!/usr/bin/env bash
# Installs what is missing and builds the page with emscripten in build/web
# (its icons drawn by the host tools, scripts/host.sh):
#   build/web/reflection-zy.html          one self-contained file, to open
#   build/web/served/reflection-zy.html   and reflection-zy.wasm beside it,
#                                         for a web server, with its
#                                         manifest, icons and service worker
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh web
scripts/host.sh
cmake --preset web >/dev/null
cmake --build --preset web
ls -l "$PWD"/build/web/reflection-zy.html "$PWD"/build/web/served/*
