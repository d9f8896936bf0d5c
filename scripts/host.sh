#!/usr/bin/env bash
# Installs what is missing and builds, in build/host (preset host), the tools
# that the page's and the Windows program's builds run on this machine: the
# icon tool (it needs Qt) with the icons it draws, and the texts tool that the
# page's tests compare with.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset host >/dev/null
cmake --build --preset host >/dev/null
