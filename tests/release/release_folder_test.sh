#!/usr/bin/env bash
# scripts/release.sh empties the folder it is given: a folder outside build/
# is refused, with status 2 and a line that says why, before anything is
# built or removed.
#   release_folder_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for folder in "$work/files" "$source_dir" "$source_dir/build" "$source_dir/build/../docs"; do
  mkdir -p "$work/files"
  touch "$work/files/keep"
  out=$("$source_dir/scripts/release.sh" "$folder" 2>&1) && code=0 || code=$?
  if [ "$code" -ne 2 ] || ! grep -q "is not inside build/.*--force" <<<"$out"; then
    echo "FAIL: scripts/release.sh $folder: status $code, not 2 with a refusal: $out"; status=1
  fi
  [ -f "$work/files/keep" ] || { echo "FAIL: scripts/release.sh $folder removed files"; status=1; }
done
[ "$status" -eq 0 ] && echo "folders outside build/ refused"
exit "$status"
