#!/usr/bin/env bash
# The window bench of two builds, runs alternating on one X display with the
# window manager, so both meet the same machine load.
# Usage: bench/window/compare.sh OLD_BUILD NEW_BUILD [MEGABYTES] [RUNS]
#   (default 10 MB, 4 runs each; the ping probe comes from NEW_BUILD)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$(cd "${1:?usage: compare.sh OLD_BUILD NEW_BUILD [MEGABYTES] [RUNS]}" && pwd)
new=$(cd "${2:?usage: compare.sh OLD_BUILD NEW_BUILD [MEGABYTES] [RUNS]}" && pwd)
mb=${3:-10}
runs=${4:-4}
if [ -z "${KIRROW_X_SESSION:-}" ]; then
  exec "$here/../../tests/app/x_session.sh" "$0" "$old" "$new" "$mb" "$runs"
fi
for i in $(seq "$runs"); do
  for build in "$old" "$new"; do
    "$new/x_ping_window" "Kirrow 1.16" --for 600 --interval 50 --timeout 20000 --quiet \
      >"$new/bench_window_ping.txt" 2>/dev/null &
    ping=$!
    label=new
    [ "$build" = "$old" ] && label=old
    printf '%s %d: ' "$label" "$i"
    "$build/bench_window" "$mb" || true
    wait "$ping" || true
    echo "  window manager's ping: $(cat "$new/bench_window_ping.txt")"
  done
done
