# Sourced by the aria2 tests: a real HTTP server and a real aria2c, both on
# 127.0.0.1, started and stopped by the test. Needs $tmp.
servers=$(dirname "${BASH_SOURCE[0]}")/servers.py
started=()
token=$(head -c 16 /dev/urandom | od -An -tx1 | tr -d ' \n')
passed=0
failed=0

stop_all() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}

check() {  # check NAME COMMAND...
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else echo "FAIL $name"; failed=$((failed + 1)); fi
}

finish() {
  echo "$passed passed, $failed failed"
  [ $failed = 0 ]
}

wait_for() {  # wait_for COMMAND...: up to 10 s
  local i
  for i in $(seq 200); do "$@" 2>/dev/null && return 0; sleep 0.05; done
  echo "timed out: $*" >&2
  return 1
}

# start_http DIR [HOLDFILE]: sets http_port.
start_http() {
  rm -f "$tmp/http.port"
  python3 "$servers" http "$1" "$tmp/http.port" ${2:+"$2"} &
  started+=($!)
  wait_for test -s "$tmp/http.port"
  http_port=$(cat "$tmp/http.port")
}

# aria2_command DIR: the command line of an aria2c with its configuration
# (the token, mode 0600), its session and its download folder in DIR, one
# word a line; sets a2_port and a2_url. The same DIR again gives the same
# port and the session it saved.
aria2_command() {
  local dir=$1
  mkdir -p "$dir/dl"
  [ -f "$dir/port" ] || python3 "$servers" free-port >"$dir/port"
  a2_port=$(cat "$dir/port")
  a2_url=http://127.0.0.1:$a2_port/jsonrpc
  (umask 077 && printf 'rpc-secret=%s\n' "$token" >"$dir/aria2.conf")
  touch "$dir/session"
  printf '%s\n' aria2c --enable-rpc --rpc-listen-all=false --rpc-listen-port="$a2_port" \
    --conf-path="$dir/aria2.conf" -d "$dir/dl" --save-session="$dir/session" --input-file="$dir/session" \
    --daemon=false --quiet=true --max-tries=1 --retry-wait=0 --no-netrc=true
}

# start_aria2 DIR: that aria2c started; sets a2_pid as well.
start_aria2() {
  local words
  mkdir -p "$1"
  aria2_command "$1" >"$1/command"
  mapfile -t words <"$1/command"
  "${words[@]}" &
  a2_pid=$!
  started+=($a2_pid)
  echo "$a2_pid" >"$1/pid"
  wait_for rpc aria2.getVersion >/dev/null
}

stop_aria2() {
  kill "$a2_pid" 2>/dev/null
  wait "$a2_pid" 2>/dev/null
}

rpc() {  # rpc METHOD [JSON...]
  python3 "$servers" rpc "$a2_url" "$token" "$@"
}

# Every URI aria2 holds (active, waiting, stopped), one a line, sorted.
held_uris() {
  local keys='["files"]'
  {
    rpc aria2.tellActive "$keys"
    rpc aria2.tellWaiting 0 1000 "$keys"
    rpc aria2.tellStopped 0 1000 "$keys"
  } | python3 -c '
import json, sys
for line in sys.stdin:
    for d in json.loads(line):
        uris = {u["uri"] for f in d["files"] for u in f["uris"]}
        for u in sorted(uris): print(u)' | sort
}
