#!/usr/bin/env bash
# Installs the Debian packages that building and running ("run"), building
# the Debian package ("package"), testing ("test") or the benchmarks ("bench")
# need, when they are missing. Uses apt-get as root, sudo otherwise.
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev
  fonts-liberation
)
package_packages=(
  "${run_packages[@]}"
  dpkg-dev
)
test_packages=(
  "${run_packages[@]}"
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils imagemagick
  binutils-mingw-w64-x86-64
  desktop-file-utils appstream dpkg-dev file
)
# The start-up benchmark's probe (xcb's DAMAGE), a session bus per start, and
# callgrind for the instruction counts.
bench_packages=(
  "${test_packages[@]}"
  libxcb-damage0-dev dbus-daemon valgrind
)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  package) wanted=("${package_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  *) echo "usage: $0 run|package|test|bench" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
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
