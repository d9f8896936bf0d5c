# Shell helpers for the screenshot tests, sourced after wine.sh: a window
# cut out of its Wine desktop and compared with a reviewed picture. They use
# desktop_window (the desktop's X window), the window's frame x y width
# height and its client area's offset client_x client_y (driver frame),
# out_dir and state; check sets status to 1 on a failure.

# shoot NAME: the window, frame and all, cut out of the desktop.
shoot() {
  sleep 1  # let it paint
  import -window "$desktop_window" "$state/desktop.png"
  convert "$state/desktop.png" -crop "${width}x${height}+${x}+${y}" +repage "$out_dir/$1"
}
# differing A B [MASK...]: pixels apart, outside the rectangles given (in
# the client area's pixels at 96 dpi, "left,top,right,bottom").
differing() {
  local a=$1 b=$2 draw=()
  shift 2
  for box in "$@"; do
    IFS=, read -r l t r bt <<<"$box"
    draw+=(-draw "rectangle $((client_x + l)),$((client_y + t)) $((client_x + r)),$((client_y + bt))")
  done
  convert "$a" -fill black "${draw[@]}" "$state/a.png"
  convert "$b" -fill black "${draw[@]}" "$state/b.png"
  compare -metric AE -fuzz 8% "$state/a.png" "$state/b.png" null: 2>&1 || true
}

status=0
check() {  # WHAT SHOT REVIEWED [MASK...]
  local what=$1 shot=$out_dir/$2 reviewed=$3
  shift 3
  local size apart
  size=$(identify -format '%wx%h' "$shot")
  if [ "$size" != "$(identify -format '%wx%h' "$reviewed")" ]; then
    echo "FAIL: $what: the window is $size, the reviewed picture $(identify -format '%wx%h' "$reviewed")"
    status=1
    return
  fi
  apart=$(differing "$shot" "$reviewed" "$@")
  echo "$what: $apart pixels apart from the reviewed picture"
  [ "$apart" -le 40 ] || { echo "FAIL: $what does not look as reviewed (see $shot)"; status=1; }
}

