# Sourced by the tests that need a session bus of their own.
# in_private_session SECONDS SCRIPT ARG...: unless the first ARG is
# --in-session, runs SCRIPT --in-session ARG... on a private session bus
# (for at most SECONDS) and exits with its status; inside it, returns.
# The session's AT-SPI bus puts its socket in XDG_RUNTIME_DIR, else in the
# home, where another session's would meet it: the session gets a folder of
# its own.
in_private_session() {
  local seconds=$1 script=$2 status=0
  shift 2
  [ "${1:-}" == "--in-session" ] && return 0
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  timeout "$seconds" dbus-run-session -- "$script" --in-session "$@" || status=$?
  rm -rf "$XDG_RUNTIME_DIR"
  exit "$status"
}
