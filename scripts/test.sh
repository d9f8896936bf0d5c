#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the release build,
# the page built with emscripten and driven in headless Chromium and Firefox
# ESR (once: it compares with the host tools' native build), the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows program and its
# packages under Wine (once), a minute of fuzzing the core and the reader, and the README's
# commands in clean clones of HEAD with two release runs compared.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release

echo "== the page: WebAssembly build, its texts against the native ones, Chromium and Firefox ESR"
scripts/host.sh
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web

echo "== sanitizer build and tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

echo "== Windows program: cross build, packages, and its tests under Wine"
scripts/windows.sh
ctest --preset windows

echo "== fuzzing the core for 40 seconds and the Touchstone reader for 20"
scripts/fuzz.sh 40 2>&1 | tail -n 30
scripts/fuzz.sh --touchstone 20 2>&1 | tail -n 30

echo "== the README's commands in clean clones of HEAD, and two releases compared byte for byte"
tests/release/readme_commands_test.sh

echo "== all tests passed"
