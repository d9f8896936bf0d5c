# Shell helpers for the screenshot tests, sourced after wine.sh: a window
# cut out of its Wine desktop and compared with a reviewed picture by the
# rule of tests/reviewed_picture.sh. They use desktop_window (the desktop's
# X window), the window's frame x y width height (driver frame), out_dir and
# state; check sets status to 1 on a failure.
source "$(dirname "${BASH_SOURCE[0]}")/../reviewed_picture.sh"  # as_reviewed
for tool in import convert compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (the test command installs it)"; exit 1; }
done

# shoot NAME: the window, frame and all, cut out of the desktop once the
# desktop has stopped changing.
shoot() {
  shoot_settled "$desktop_window" "$state/desktop.png"
  convert "$state/desktop.png" -crop "${width}x${height}+${x}+${y}" +repage "$out_dir/$1"
}

# check WHAT NAME REVIEWED: shoots NAME until it is the reviewed picture (a
# slow machine may not have painted yet), for up to about 10 s.
status=0
check() {
  local what=$1 shot=$out_dir/$2 reviewed=$3 verdict alike=false
  for _ in $(seq 5); do
    shoot "$2"
    verdict=$(as_reviewed "$shot" "$reviewed") && alike=true && break
  done
  echo "$what: $verdict"
  $alike || { echo "FAIL: $what does not look as reviewed (see $shot)"; status=1; }
}
