#!/usr/bin/env bash
# Builds every file of a release from the clone it runs in, with the README's
# own commands, and puts them in one folder (default build/release-files)
# with their SHA256SUMS:
#   reflection-zy_1.00_amd64.deb       the Debian package (scripts/package.sh)
#   reflection-zy-1.00-win64.zip       the Windows program alone and
#   reflection-zy-1.00-win64.exe       its installer (scripts/windows.sh)
#   reflection-zy.html                 the page in one file, and
#   served/                            the same for a web server, with its
#                                      manifest, icons and service worker
#                                      (scripts/web.sh)
# Every time stamp in them is the last commit's (SOURCE_DATE_EPOCH), so two
# runs on one commit give the same bytes. What is built is the work tree as it
# stands: run it in a fresh clone to release a commit.
# The folder is emptied first, so it must lie inside build/ unless --force
# is given.
#   scripts/release.sh [--force] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
force=no
if [ "${1:-}" = --force ]; then
  force=yes
  shift
fi
out=${1:-build/release-files}
inside=$(realpath -m "$out")
case "$inside/" in
  "$PWD"/build/?*/) ;;
  *)
    if [ "$force" = no ]; then
      echo "release.sh: $out is not inside build/ and would be emptied; give --force to use it anyway" >&2
      exit 2
    fi ;;
esac

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
export TZ=UTC LC_ALL=C.UTF-8
umask 022
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: the work tree has uncommitted changes; they are built, but they are no commit's" >&2
fi

scripts/package.sh >/dev/null
scripts/windows.sh >/dev/null
scripts/web.sh >/dev/null

rm -rf "$out"
mkdir -p "$out/served"
install -m 644 -t "$out" build/app/reflection-zy_*.deb build/windows/reflection-zy-*-win64.zip \
  build/windows/reflection-zy-*-win64.exe build/web/reflection-zy.html
find build/web/served -maxdepth 1 -type f -exec install -m 644 -t "$out/served" {} +
(cd "$out" && find . -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
echo "release files of $(git rev-parse --short HEAD), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, in $out:"
(cd "$out" && cat SHA256SUMS)
