#!/usr/bin/env bash
# The core built for Windows, under Wine, against the native build: the same
# texts for every case of the press table, for seeded sheets with huge
# angles and extreme magnitudes and for sheets at the far ends; and the same
# bits from the math functions over the whole range of doubles (both builds
# have the same correctly rounded functions).
#   differential_test.sh STATE NATIVE_DIFFERENTIAL WINDOWS_DIFFERENTIAL CASES
set -euo pipefail
state=$1 native=$2 windows=$3 cases=$4
source "$(dirname "$0")/wine.sh" "$state"
[ -x "$native" ] || { echo "FAIL: no native build at $native (cmake --build --preset release)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

on_windows() { timeout 120 wine "$windows" "$@" | tr -d '\r'; }
status=0
same() {  # NAME ARGS...: the two builds' outputs must be the same (a file: its Windows path there)
  local name=$1 arg
  shift
  "$native" "$@" >"$work/native"
  local args=()
  for arg in "$@"; do [ -f "$arg" ] && args+=("$(winepath -w "$arg")") || args+=("$arg"); done
  on_windows "${args[@]}" >"$work/windows"
  local presses differing
  presses=$(wc -l <"$work/native")
  differing=$(diff "$work/native" "$work/windows" | grep -c '^<' || true)
  echo "$name: $presses presses, $differing with other texts"
  if [ "$differing" -ne 0 ] || [ "$presses" -eq 0 ]; then
    diff "$work/native" "$work/windows" | head -n 6 || true
    status=1
  fi
}
same "press table" cases "$cases"
same "huge-angle sheets" sheets 18 4000 huge

# Sheets at the far ends, where two decimals of an impedance of 1e12 ohms
# and more show the last bits of a cosine.
same "extreme sheets" sheets 18 20000 extreme

on_windows functions 18 4000 >"$work/functions"
# The hard arguments, correctly rounded (computed with 3000 bits of pi):
# argument, sine, cosine. glibc's cosine of the first is 8 ulp off.
while read -r x sine cosine; do
  grep -qx "hard-sin $x $sine" "$work/functions" && grep -qx "hard-cos $x $cosine" "$work/functions" ||
    { echo "FAIL: sin or cos of $x is not $sine, $cosine:"; grep " $x " "$work/functions"; status=1; }
done <<'HARD'
7506ac5b262ca1ff 3ff0000000000000 bc214ae72e6ba22f
3ff921fb54442d18 3ff0000000000000 3c91a62633145c07
400921fb54442d18 3ca1a62633145c07 bff0000000000000
444b1ae4d6e2ef50 bfe5590c69e0cddf 3fe7d6a19e03cfa6
43e158e460913d00 bfedaa805f702a5c bfd7fe7240949636
7fd45f2844faa928 bfddf414317c26d7 bfec47680c4f6782
7fefffffffffffff 3f7452fc98b34e97 bfefffe62ecfab75
0000000000000001 0000000000000001 3ff0000000000000
HARD
grep -v '^hard-' "$work/functions" >"$work/seeded"
"$native" compare "$work/seeded" >"$work/compared"
# function values differing ulps
while read -r function values differing ulps; do
  echo "$function: $values arguments, $differing with other bits (by at most $ulps ulp)"
  [ "$differing" -eq 0 ] || status=1
done <"$work/compared"
[ "$(wc -l <"$work/compared")" -eq 7 ] || { echo "FAIL: not every function compared"; status=1; }
exit "$status"
