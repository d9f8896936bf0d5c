#!/usr/bin/env bash
# A release folder as one who downloads it checks it: SHA256SUMS lists every
# file the folder holds, once, and every file it lists is there with that
# sum (sha256sum --strict -c, in the folder).
#   sums_test.sh FOLDER
set -euo pipefail
cd "$1"
[ -f SHA256SUMS ] || { echo "FAIL: $1 holds no SHA256SUMS"; exit 1; }
status=0
out=$(sha256sum --strict -c SHA256SUMS 2>&1) || { echo "FAIL: sha256sum -c SHA256SUMS in $1:"; grep -v ': OK$' <<<"$out"; status=1; }
listed=$(sed 's/^[0-9a-f]\{64\} [ *]//' SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort)
held=$(find . -type f ! -path ./SHA256SUMS -printf '%P\n' | LC_ALL=C sort)
missing=$(LC_ALL=C comm -13 <(uniq <<<"$listed") <(cat <<<"$held"))
[ -z "$missing" ] || { echo "FAIL: SHA256SUMS does not list:"; echo "$missing"; status=1; }
twice=$(uniq -d <<<"$listed")
[ -z "$twice" ] || { echo "FAIL: SHA256SUMS lists twice:"; echo "$twice"; status=1; }
[ "$status" -eq 0 ] && echo "SHA256SUMS: $(wc -l <<<"$held") files, each listed once with its sum"
exit "$status"
