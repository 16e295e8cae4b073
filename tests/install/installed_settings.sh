#!/usr/bin/env bash
# The installed window's settings folder, as a user meets it: an install into
# a writable prefix keeps its bin folder clean and writes kirrow.ini into
# $XDG_CONFIG_HOME/kirrow; a portable copy (a kirrow.ini beside the program)
# writes there instead. The real program runs under Xvfb and is closed as a
# window manager would close it.
# Usage: installed_settings.sh BUILD_DIR VERSION X_CLOSE_WINDOW
set -u
if [ -z "${KIRROW_UNDER_XVFB:-}" ]; then
  export KIRROW_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
build=$(realpath "$1")
version=$2
closer=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM KIRROW_HOME
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cmake --install "$build" --prefix "$work/prefix" --component window >/dev/null || exit 1
bin=$work/prefix/bin

# Starts the installed window, closes it, and waits for its end.
RunAndClose() {
  "$bin/kirrow" >"$work/out" 2>"$work/err" &
  local pid=$!
  if ! "$closer" "Kirrow $version" 20 >/dev/null; then
    kill "$pid" 2>/dev/null
    cat "$work/err"
    return 1
  fi
  wait "$pid"
}

failed=0
Fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

RunAndClose || Fail "installed kirrow did not close cleanly"
[ -s "$XDG_CONFIG_HOME/kirrow/kirrow.ini" ] || Fail "no kirrow.ini in \$XDG_CONFIG_HOME/kirrow"
[ -z "$(ls "$bin" | grep -v '^kirrow$')" ] || Fail "the bin folder got $(ls "$bin" | paste -sd' ')"

# A portable copy: the empty kirrow.ini beside the program takes the settings.
rm -rf "$XDG_CONFIG_HOME"
: >"$bin/kirrow.ini"
RunAndClose || Fail "portable kirrow did not close cleanly"
grep -q '^\[Dialog\]' "$bin/kirrow.ini" || Fail "the portable copy did not write its own kirrow.ini"
[ ! -e "$XDG_CONFIG_HOME" ] || Fail "the portable copy wrote into \$XDG_CONFIG_HOME"

[ $failed = 0 ] && echo "settings folder of the installed window as expected"
exit $((failed > 0))
