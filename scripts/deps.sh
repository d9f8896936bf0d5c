#!/usr/bin/env bash
# Installs the Debian packages that building and running ("run"), building
# the Debian package ("package"), building the web page ("web"), building the
# Windows program and its packages ("windows"), testing ("test") or the
# benchmarks ("bench") needs, when they are missing. Uses apt-get as root, sudo
# otherwise.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  libfast-float-dev libfmt-dev
  # Boost's multiprecision, the slow path of the correctly rounded math.
  libboost-dev
  qt6-base-dev libgl-dev
  fonts-liberation
)
# The page: emscripten (which brings node), the two header-only number
# libraries, the fonts and fontTools to cut them down, zopfli to pack the
# single file's .wasm.
web_packages=(
  cmake ninja-build emscripten
  libfast-float-dev libfmt-dev
  fonts-liberation python3-fonttools python3-brotli zopfli
)
package_packages=(
  "${run_packages[@]}"
  dpkg-dev
)
# The cross compiler, and makensis for the installer.
windows_packages=(
  "${run_packages[@]}"
  g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64
  nsis
  # Boost's multiprecision for the math, osslsigncode to sign when a certificate is given.
  libboost-dev osslsigncode
  # The installer's side picture is drawn from the icon with convert.
  imagemagick
)
test_packages=(
  "${run_packages[@]}"
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  # The reference values of the rounded math's unit tests.
  python3-mpmath
  xvfb xauth x11-utils imagemagick openssl
  desktop-file-utils appstream dpkg-dev file lintian man-db
  # hardening-check
  devscripts
  # What differs, should two releases of one commit differ.
  diffoscope-minimal
  weston qt6-wayland
  dbus-daemon at-spi2-core python3-pyatspi
  # gsettings writing through dconf, for tests/ui/orca_speech_home_test.sh
  libglib2.0-bin dconf-gsettings-backend dconf-service
  "${web_packages[@]}"
  # The page's browser tests: Chromium, and Firefox ESR over WebDriver BiDi.
  chromium firefox-esr
  "${windows_packages[@]}"
  # The Windows program's tests run it under Wine.
  wine wine64 fonts-wine xdotool icoutils unzip
)
# The start-up benchmark's probe (xcb's DAMAGE), a session bus per start, and
# callgrind for the instruction counts.
bench_packages=(
  "${test_packages[@]}"
  libxcb-damage0-dev dbus-daemon valgrind
  # The converter's yardstick, and GNU time for its peak memory.
  python3-scikit-rf time
)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  *) echo "usage: $0 run|package|web|windows|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# npm: Debian 12 ships it apart from nodejs; a node from elsewhere brings its own.
if [ "${1}" != run ] && [ "${1}" != package ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
