#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb) with the openbox
# window manager, so that windows are framed, placed, pinged and closed as on
# a desktop; ends both afterwards and passes on the command's status.
# Usage: x_session.sh COMMAND [ARG...]
set -euo pipefail
if [ -z "${KIRROW_X_SESSION:-}" ]; then
  export KIRROW_X_SESSION=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
if ! command -v openbox >/dev/null; then
  echo "x_session: openbox is not installed (scripts/bootstrap installs it)" >&2
  exit 2
fi
state=$(mktemp -d)
openbox --sm-disable --startup "touch $state/ready" >"$state/wm.log" 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wait "$wm" 2>/dev/null || true; rm -rf "$state"' EXIT
for _ in $(seq 100); do
  [ -e "$state/ready" ] && break
  sleep 0.1
done
if [ ! -e "$state/ready" ]; then
  echo "x_session: openbox did not start" >&2
  cat "$state/wm.log" >&2
  exit 2
fi
export QT_QPA_PLATFORM=xcb
rc=0
"$@" || rc=$?
exit "$rc"
