#!/usr/bin/env bash
# Whether a screenshot shows what a reviewed picture in docs/ shows: the one
# rule for every front end's pictures. A pixel differs when its colour is
# more than 5 % of the range away (ImageMagick's fuzz: the root of the
# channels' squared differences, so one channel 13 of 255 apart is enough);
# up to 40 may, for the edges of anti-aliased text or a blinking caret. A
# box's digits a pixel off differ in some 400 pixels, the title's red 16 of
# 255 lighter in 1,800.
#   reviewed_picture.sh SHOT REVIEWED [DIFF_PNG]
# prints how many pixels differ (or that the sizes differ), writes the
# differences into DIFF_PNG when given, and exits 0 when SHOT passes, else 1.
# Sourced, it gives the same as the functions pixels_apart and as_reviewed.

reviewed_fuzz=5%
reviewed_most=40

# pixels_apart A B [DIFF_PNG]: how many pixels differ under the rule, or
# "WxH, the other WxH" when their sizes differ.
pixels_apart() {
  local a_size b_size
  a_size=$(identify -format '%wx%h' "$1") || return 1
  b_size=$(identify -format '%wx%h' "$2") || return 1
  if [ "$a_size" != "$b_size" ]; then
    echo "$a_size, the other $b_size"
    return 0
  fi
  compare -metric AE -fuzz "$reviewed_fuzz" "$1" "$2" "${3:-null:}" 2>&1 >/dev/null || true
}

# as_reviewed SHOT REVIEWED [DIFF_PNG]: succeeds when SHOT passes; says so
# either way.
as_reviewed() {
  local apart
  apart=$(pixels_apart "$@") || { echo "$1 or $2 cannot be read"; return 1; }
  if [[ "$apart" =~ ^[0-9]+$ ]]; then
    echo "$(basename "$1"): $apart pixels differ from $(basename "$2")"
    [ "$apart" -le "$reviewed_most" ]
  else
    echo "$(basename "$1") measures $apart ($(basename "$2"))"
    return 1
  fi
}

if [ "${BASH_SOURCE[0]}" == "$0" ]; then
  set -uo pipefail
  [ $# -ge 2 ] || { echo "usage: $0 SHOT REVIEWED [DIFF_PNG]" >&2; exit 2; }
  as_reviewed "$@"
fi
