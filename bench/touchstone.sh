#!/usr/bin/env bash
# The converter's speed and memory against scikit-rf and the floor, side by
# side (bench/touchstone.py): builds the release preset's converter and floor,
# then runs. RUNS (default 5) runs each of the converter and the floor.
#   bench/touchstone.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target reflection-zy-convert touchstone_floor
python3 bench/touchstone.py build/release "${1:-5}"
