#!/usr/bin/env bash
# Builds the libFuzzer target (clang, ASan, UBSan) and fuzzes the core for
# SECONDS (default 60), starting from the seeds in tests/fuzz/corpus with the
# dictionary tests/fuzz/presses.dict. New inputs go to build/fuzz/corpus, so a
# later run goes on from there; a finding is written to build/fuzz/findings/
# and fails the run. --fast uses the build without comparison tracing (the
# "fuzz-fast" preset): several times the presses per second, for long runs.
# --touchstone fuzzes the Touchstone reader and the converter's rows instead,
# from the seeds in tests/fuzz/touchstone_corpus (new inputs in
# build/fuzz/touchstone-corpus).
#   scripts/fuzz.sh [--fast] [--touchstone] [SECONDS] [more libFuzzer options, such as -jobs=6 -workers=6]
# The logs of -jobs go to build/fuzz/logs; the presses of all are summed.
#   scripts/fuzz.sh --coverage [CORPUS...]
# runs each input of the corpora once (by default the seeds and build/fuzz/corpus)
# in a build with clang's source-based coverage and reports core/ and commands/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--coverage" ]; then
  shift
  if ! command -v llvm-cov-14 >/dev/null; then
    echo "Measuring coverage needs llvm-cov-14 and llvm-profdata-14: apt-get install llvm-14" >&2
    exit 1
  fi
  cmake --preset fuzz-coverage >/dev/null
  cmake --build --preset fuzz-coverage
  corpora=("$@")
  [ ${#corpora[@]} -gt 0 ] || corpora=(tests/fuzz/corpus build/fuzz/corpus)
  profiles=build/fuzz-coverage/profiles
  rm -rf "$profiles"
  mkdir -p "$profiles"
  LLVM_PROFILE_FILE="$profiles/%p.profraw" build/fuzz-coverage/tests/fuzz/fuzz_presses -runs=0 "${corpora[@]}" \
    2>&1 | grep -E '^INFO: seed corpus|INITED' || true
  llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"
  llvm-cov-14 report build/fuzz-coverage/tests/fuzz/fuzz_presses -instr-profile="$profiles/all.profdata" \
    "$PWD"/core/*.cpp "$PWD"/commands/*.cpp
  exit 0
fi
preset=fuzz
target=presses
while [ "${1:-}" = "--fast" ] || [ "${1:-}" = "--touchstone" ]; do
  [ "$1" = "--fast" ] && preset=fuzz-fast
  [ "$1" = "--touchstone" ] && target=touchstone
  shift
done
seconds=${1:-60}
shift || true

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
mkdir -p build/fuzz/corpus build/fuzz/touchstone-corpus build/fuzz/findings build/fuzz/logs
# ASan keeps 256 MB of freed memory by default, most of the fuzzer's memory;
# the core holds no raw pointers, so a short quarantine does.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16}"

cd build/fuzz/logs
rm -f fuzz-*.log
status=0
if [ "$target" = touchstone ]; then
  "../../$preset/tests/fuzz/fuzz_touchstone" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 \
    -dict=../../../tests/fuzz/touchstone.dict -artifact_prefix=../findings/touchstone- "$@" \
    ../touchstone-corpus ../../../tests/fuzz/touchstone_corpus || status=$?
  if compgen -G "fuzz-*.log" >/dev/null; then
    grep -h '^files: ' fuzz-*.log | awk '{ files += $2; workers++ }
      END { if (workers) printf "files, all %d workers: %d\n", workers, files }'
    grep -l -E '^==[0-9]+==ERROR|deadly signal|^touchstone: ' fuzz-*.log || true
  fi
  exit "$status"
fi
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
