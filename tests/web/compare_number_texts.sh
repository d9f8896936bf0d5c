#!/usr/bin/env bash
# The number texts of the native build and of the WebAssembly build (under
# node) for the same 1.3 million values and texts must be the same to the
# character. Compares a hash per block of 1000 and shows the first block
# that differs in full.
#   compare_number_texts.sh NATIVE_TEXTS_DUMP NODE WASM_TEXTS_DUMP_JS
set -euo pipefail
native=$1 node=$2 wasm=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$native" numbers >"$work/native"
"$node" "$wasm" numbers >"$work/wasm"
if cmp -s "$work/native" "$work/wasm"; then
  echo "$(tail -n 1 "$work/native" | cut -d' ' -f2) values and texts: the same texts natively and in WebAssembly"
  exit 0
fi
block=$(diff "$work/native" "$work/wasm" | sed -n 's/^< \([0-9]*\) .*/\1/p' | head -n 1)
echo "The number texts differ, first in block $block (native <, WebAssembly >):"
diff <("$native" numbers "$block") <("$node" "$wasm" numbers "$block") | head -n 20
exit 1
