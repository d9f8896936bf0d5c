#!/usr/bin/env bash
# The converter built for Windows, as a console program under Wine: the same
# table as the native build's for corpus files of each kind (to the last ten
# digits: the C libraries' last bits may differ), a file named as Windows
# names it, standard input, and the statuses and messages of a bad file and
# a bad command line.
#   convert_test.sh STATE WINDOWS_CONVERTER NATIVE_CONVERTER CORPUS
set -euo pipefail
state=$1 windows=$2 native=$3 corpus=$4
source "$(dirname "$0")/wine.sh" "$state"
[ -x "$native" ] || { echo "FAIL: no native build at $native (cmake --build --preset release)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
on_windows() { timeout 60 wine "$windows" "$@"; }

# Cell by cell: empty and inf alike, numbers within 1e-10 of each other.
close_tables() {
  python3 - "$1" "$2" <<'PY'
import sys
a, b = (open(p).read().splitlines() for p in sys.argv[1:])
ok = len(a) == len(b) > 1 and a[0] == b[0]
for x, y in zip(a[1:], b[1:]):
    for u, v in zip(x.split(","), y.split(",")):
        if u in ("", "inf", "-inf") or v in ("", "inf", "-inf"):
            ok = ok and u == v
        else:
            ok = ok and abs(float(u) - float(v)) <= 1e-10 * abs(float(v)) + 1e-300
sys.exit(0 if ok else 1)
PY
}

for name in hz_ri_r50.s1p khz_db.s1p z_ma_normalised.s1p bom_crlf_tabs.s1p two_port_split_noise.s2p v2_two_port.ts; do
  for port in 1 2; do
    [ "$port" = 2 ] && [[ "$name" == *.s1p ]] && continue
    "$native" --port "$port" "$corpus/$name" >"$work/native.csv"
    on_windows --port "$port" "$(winepath -w "$corpus/$name")" | tr -d '\r' >"$work/windows.csv" ||
      fail "$name: status $?"
    close_tables "$work/windows.csv" "$work/native.csv" || { fail "$name port $port differs"; diff "$work/native.csv" "$work/windows.csv" | head -n 4; }
  done
done
echo "tables: as the native build's"

# CRLF written nowhere: the table's lines end in LF alone, as on Linux.
on_windows "$(winepath -w "$corpus/khz_db.s1p")" >"$work/raw.csv"
grep -q $'\r' "$work/raw.csv" && fail "the table has carriage returns"
on_windows - <"$corpus/khz_db.s1p" | cmp -s - "$work/raw.csv" || fail "standard input gives another table"

printf '# MHz S RI\r\n1 0 0\r\n0.5 0 0\r\n' >"$work/down.s1p"
status=0
on_windows "$(winepath -w "$work/down.s1p")" >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "a bad file: status $status"
[ "$(wc -l <"$work/out")" = 2 ] || fail "a bad file: the row before the fault is not written"
grep -q ':3: expected a frequency above the previous one (1), found .0\.5.' "$work/err" || fail "a bad file: $(cat "$work/err")"
status=0
on_windows --port 3 x.s1p >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] && grep -q "^usage: reflection-zy-convert" "$work/err" || fail "a bad command line: status $status"
[ "$(on_windows --version | tr -d '\r')" = "reflection-zy-convert 1.00" ] || fail "the version"
[ "$failed" = 0 ] && echo "statuses and messages ok"
exit "$failed"
