#!/usr/bin/env bash
# Starts the real window on a virtual X display with a window manager, finds
# it by its title, closes it as the window manager's close box does and checks
# that the program ended cleanly. Usage: xvfb_window.sh KIRROW X_CLOSE_WINDOW
set -euo pipefail
kirrow=$1
closer=$2
if [ -z "${KIRROW_X_SESSION:-}" ]; then
  exec "$(dirname "$0")/x_session.sh" "$0" "$@"
fi
unset QT_QPA_PLATFORM
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export KIRROW_HOME=$home
"$kirrow" >"$home/out" 2>"$home/err" &
pid=$!
if ! "$closer" "Kirrow 1.16" 20; then
  kill "$pid" 2>/dev/null || true
  cat "$home/err" >&2
  exit 1
fi
rc=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "kirrow still running after the close request" >&2
  kill "$pid"
  exit 1
fi
wait "$pid" || rc=$?
if [ "$rc" -ne 0 ]; then
  echo "kirrow ended with status $rc" >&2
  cat "$home/err" >&2
  exit 1
fi
echo "kirrow closed cleanly"
