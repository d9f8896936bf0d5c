#!/usr/bin/env bash
# The page in Debian's headless Chromium and Firefox ESR: installs the test's
# npm packages (puppeteer-core with no browser download, axe-core,
# Lighthouse) from the lock file when they are missing, has the native build
# press seeded sheets and list the window's places, has the table tool print
# the press table, and drives both builds of the page.
#   browser_test.sh NATIVE_TEXTS_DUMP SINGLE_FILE_PAGE SERVED_FOLDER OUT_FOLDER TABLE_TOOL
set -euo pipefail
native=$1 page=$2 served=$3 out=$4 table_tool=$5
here=$(cd "$(dirname "$0")" && pwd)

if [ ! "$here/node_modules/.package-lock.json" -nt "$here/package-lock.json" ]; then
  (cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$out"
"$native" presses 1 20000 typical >"$out/typical.jsonl"
"$native" presses 2 100000 extreme >"$out/extreme.jsonl"
"$native" places >"$out/places.json"
"$table_tool" >"$out/press_table.json"
export RZY_PRESS_TABLE=$out/press_table.json
node "$here/browser_test.js" "$page" "$served" "$out/typical.jsonl" "$out/extreme.jsonl" "$out/places.json" "$out"
