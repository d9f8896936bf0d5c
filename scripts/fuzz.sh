#!/usr/bin/env bash
# Builds the libFuzzer target (clang, ASan, UBSan) and fuzzes the core for
# SECONDS (default 60), starting from the seeds in tests/fuzz/corpus with the
# dictionary tests/fuzz/presses.dict. New inputs go to build/fuzz/corpus, so a
# later run goes on from there; a finding is written to build/fuzz/findings/
# and fails the run. --fast uses the build without comparison tracing (the
# "fuzz-fast" preset): several times the presses per second, for long runs.
#   scripts/fuzz.sh [--fast] [SECONDS] [more libFuzzer options, such as -jobs=6 -workers=6]
# The logs of -jobs go to build/fuzz/logs; the presses of all are summed.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=fuzz
if [ "${1:-}" = "--fast" ]; then
  preset=fuzz-fast
  shift
fi
seconds=${1:-60}
shift || true

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
mkdir -p build/fuzz/corpus build/fuzz/findings build/fuzz/logs
# ASan keeps 256 MB of freed memory by default, most of the fuzzer's memory;
# the core holds no raw pointers, so a short quarantine does.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"

cd build/fuzz/logs
rm -f fuzz-*.log
status=0
"../../$preset/tests/fuzz/fuzz_presses" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=1024 -print_final_stats=1 \
  -dict=../../../tests/fuzz/presses.dict -artifact_prefix=../findings/ "$@" \
  ../corpus ../../../tests/fuzz/corpus || status=$?

if compgen -G "fuzz-*.log" >/dev/null; then
  grep -h '^presses: ' fuzz-*.log | awk '
    { presses += $2; seconds += $4; workers++ }
    END { if (workers) printf "presses, all %d workers: %d in %d worker-seconds, %.0f per worker-second\n",
                               workers, presses, seconds, presses / seconds }'
  grep -l -E '^==[0-9]+==ERROR|deadly signal|^(Reflection|Impedance|ReturnLoss|Admittance): ' fuzz-*.log || true
fi
exit "$status"
