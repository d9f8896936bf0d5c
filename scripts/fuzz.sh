#!/usr/bin/env bash
# Builds the libFuzzer target (clang, ASan, UBSan) and fuzzes the core for
# SECONDS (default 60), starting from the seeds in tests/fuzz/corpus. New
# inputs go to build/fuzz/corpus, so a later run goes on from there; a
# finding is written to build/fuzz/findings/ and fails the run.
#   scripts/fuzz.sh [SECONDS] [more libFuzzer options, such as -jobs=4]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
build/fuzz/tests/fuzz/fuzz_presses \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=1024 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/ "$@" \
  build/fuzz/corpus tests/fuzz/corpus
