#!/usr/bin/env bash
# The window's aria2 send as a user meets it: a real HTTP server and a real
# aria2c on 127.0.0.1 started here, then the test (x_aria2) on Xvfb under
# openbox (x_session.sh). A second server holds every request, so that the
# window's own aria2c still downloads when the window ends; a proxy breaks
# the connection to a third aria2 in the middle of a send.
# usage: x_aria2.sh X_ARIA2
set -u
test_bin=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
source "$here/../aria2/lib.sh"
trap 'stop_all; rm -rf "$tmp"' EXIT
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
mkdir -p "$HOME"
for f in 1 2; do
  mkdir -p "$tmp/www/f$f"
  for p in 1 2 3; do head -c $((f * 5000 + p * 777)) /dev/urandom >"$tmp/www/f$f/p$p.jpg"; done
done
start_http "$tmp/www" "$tmp/never"
export KIRROW_TEST_HELD_BASE=http://127.0.0.1:$http_port
start_http "$tmp/www"
export KIRROW_TEST_WWW_BASE=http://127.0.0.1:$http_port KIRROW_TEST_WWW_DIR=$tmp/www
start_aria2 "$tmp/a2"
printf '%s\n' "$token" >"$tmp/token"
export KIRROW_TEST_ARIA2=$a2_url KIRROW_TEST_TOKEN_FILE=$tmp/token KIRROW_TEST_OUT=$tmp/out
export KIRROW_TEST_NO_ARIA2=http://127.0.0.1:$(python3 "$servers" free-port)/jsonrpc
# An aria2 behind a proxy that stops it once it has taken the first request,
# and drops that answer; the test starts it again with the same command.
start_aria2 "$tmp/b2"
python3 "$servers" proxy "$a2_port" "$tmp/proxy.port" 1 "$tmp/b2/pid" &
started+=($!)
wait_for test -s "$tmp/proxy.port"
export KIRROW_TEST_PROXY=http://127.0.0.1:$(cat "$tmp/proxy.port")/jsonrpc KIRROW_TEST_B2=$a2_url
export KIRROW_TEST_B2_COMMAND=$tmp/b2/command
"$here/x_session.sh" "$test_bin"
