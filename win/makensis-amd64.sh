#!/bin/sh
# makensis with the 64-bit stub: a 32-bit installer does nothing under a
# 64-bit-only Wine. CPack cannot pass an argument that holds a blank.
[ "$1" = "-VERSION" ] && exec makensis -VERSION
exec makensis "-XTarget amd64-unicode" "$@"
