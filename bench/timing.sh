# Shell helpers for the start-up benchmarks; source this file.
# until_viewable TITLE PID WHAT: waits until a viewable window TITLE exists
#   (polling the X server every 5 ms); after 10 s ends PID and the script,
#   saying there was no window from WHAT.
# median: the median of the numbers on standard input, one a line.

until_viewable() {
  local tries=0
  until xwininfo -name "$1" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005
    tries=$((tries + 1))
    [ "$tries" -lt 2000 ] || { echo "no window from $3" >&2; kill "$2"; exit 1; }
  done
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
