#!/usr/bin/env bash
# The window bench on a real X display with a window manager: each page size
# in a fresh window, with the window manager's ping sent every 50 ms beside it
# (the longest reply is the longest time the window ignored the desktop).
# Usage: bench/window/run.sh BUILD_DIR [MEGABYTES...]   (default 10 60)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: run.sh BUILD_DIR [MEGABYTES...]}" && pwd)
shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(10 60)
if [ -z "${KIRROW_X_SESSION:-}" ]; then
  exec "$here/../../tests/app/x_session.sh" "$0" "$build" "${sizes[@]}"
fi
for mb in "${sizes[@]}"; do
  "$build/x_ping_window" "Kirrow 1.16" --for 600 --interval 50 --timeout 20000 --quiet \
    >"$build/bench_window_ping.txt" 2>/dev/null &
  ping=$!
  "$build/bench_window" "$mb"
  wait "$ping" || true
  echo "  window manager's ping: $(cat "$build/bench_window_ping.txt")"
done
