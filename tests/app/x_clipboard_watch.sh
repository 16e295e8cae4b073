#!/usr/bin/env bash
# Runs the clipboard-watch test on a virtual X display of its own.
# Usage: x_clipboard_watch.sh TEST_BINARY
set -euo pipefail
if [ -z "${KIRROW_UNDER_XVFB:-}" ]; then
  export KIRROW_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
exec "$1"
