#!/usr/bin/env bash
# Installs what is missing, builds the calculator and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake --preset app >/dev/null
cmake --build --preset app
exec build/app/ui/reflection-zy
