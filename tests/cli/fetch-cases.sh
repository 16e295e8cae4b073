#!/usr/bin/env bash
# kirrow-cli fetching pages from their address: the cases of fetch-cases/
# against the test web server on 127.0.0.1 (tests/net/server.py, serving
# fetch-pages/ under /pages/), over HTTP and over HTTPS with a test authority.
# In a case's files @WEB@ and @WEBS@ stand for the server's http:// and
# https:// addresses; its args and env see them as $WEB, $WEBS and $CA.
# Then the progress line, which shows only on a terminal.
# usage: fetch-cases.sh CLI PYTHON
set -u
cli=$(realpath "$1")
python=$2
here=$(dirname "$(realpath "$0")")
tmp=$(mktemp -d)
pids=()
cleanup() {
  for fd in 7 8; do eval "exec $fd>&-" 2>/dev/null; done
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
# No proxy of the environment may carry a request away from the loopback.
unset http_proxy https_proxy HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY

"$here/../net/make-authority.sh" "$tmp/ca" || exit 1
# Each server keeps running while its standard input (fd 7, 8) stays open.
start() {
  local fd=$1
  shift
  mkfifo "$tmp/in$fd"
  "$python" "$here/../net/server.py" --pages "$here/fetch-pages" "$@" <"$tmp/in$fd" >"$tmp/port$fd" &
  pids+=($!)
  eval "exec $fd>\"$tmp/in$fd\""
  for _ in $(seq 100); do [ -s "$tmp/port$fd" ] && break; sleep 0.05; done
  port=$(head -1 "$tmp/port$fd")
}
start 7
WEB=http://127.0.0.1:$port
start 8 --tls "$tmp/ca/server.pem" "$tmp/ca/server.key"
WEBS=https://127.0.0.1:$port
CA=$tmp/ca/ca.pem
export WEB WEBS CA

# The cases with the addresses filled in, then run as every kirrow-cli case is.
mkdir "$tmp/cases"
cp -r "$here/fetch-cases/." "$tmp/cases/"
for f in "$tmp"/cases/*/*; do
  sed -i "s|@WEBS@|$WEBS|g; s|@WEB@|$WEB|g" "$f"
done
"$here/run-cases.sh" "$cli" "$tmp/cases"
status=$?

# The progress line: drawn on a terminal and cleared once the page is in;
# never with -q, nor when standard error is not a terminal.
progress=0
script -qec "'$cli' list '$WEB/page.html'" /dev/null >"$tmp/tty" 2>&1
grep -qF "kirrow-cli list: $WEB/page.html  " "$tmp/tty" && grep -q $'\r' "$tmp/tty" || {
  echo "FAIL progress: no progress line on a terminal"; od -c "$tmp/tty" | head; progress=1; }
script -qec "'$cli' list -q '$WEB/page.html'" /dev/null >"$tmp/tty" 2>&1
grep -qF "kirrow-cli list: $WEB/page.html  " "$tmp/tty" && {
  echo "FAIL progress: a progress line with -q"; progress=1; }
"$cli" list "$WEB/page.html" 2>"$tmp/err" >/dev/null
[ -s "$tmp/err" ] && { echo "FAIL progress: a progress line without a terminal"; cat "$tmp/err"; progress=1; }
[ $progress = 0 ] && echo "progress line: passed"
[ $status = 0 ] && [ $progress = 0 ]
