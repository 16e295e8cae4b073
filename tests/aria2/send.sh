#!/usr/bin/env bash
# job --send against a real aria2c fed by a real HTTP server, both on
# 127.0.0.1: the files arrive where the aria2 input file puts them, a wrong
# token, no aria2, a 404 and a refused entry, Ctrl+C while waiting, and an
# aria2 stopped in the middle of a send and started again (no entry twice).
# usage: send.sh KIRROW_CLI
set -u
cli=$(realpath "$1")
tmp=$(mktemp -d)
[ -n "${KEEP:-}" ] && echo "keeping $tmp"
source "$(dirname "$0")/lib.sh"
trap 'stop_all; [ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config
unset LC_ALL LC_MESSAGES LANG http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
mkdir -p "$HOME"

# 3 folders x 5 files of different sizes.
for f in 1 2 3; do
  mkdir -p "$tmp/www/f$f"
  for p in 1 2 3 4 5; do head -c $((f * 7000 + p * 1111)) /dev/urandom >"$tmp/www/f$f/p$p.jpg"; done
done
start_http "$tmp/www"
base=http://127.0.0.1:$http_port
for f in 1 2 3; do for p in 1 2 3 4 5; do echo "$base/f$f/p$p.jpg"; done; done >"$tmp/list.lst"
printf '%s\n' "$token" >"$tmp/token"
printf 'wrong-%s\n' "$token" >"$tmp/wrong"
start_aria2 "$tmp/a2"
send=(--send --rpc "$a2_url" --rpc-secret-file "$tmp/token")

# The sent entries land where aria2c -i puts those of the same job file.
naming=(--levels 1 --name new --base-name pic --start 01)
"$cli" job --kind aria2 -d "$tmp/by-input" "${naming[@]}" "$tmp/list.lst" >"$tmp/job.txt"
(cd "$tmp" && aria2c -i job.txt --quiet=true --no-conf=true --max-tries=1)
"$cli" job --kind aria2 -d "$tmp/by-rpc" "${naming[@]}" "${send[@]}" --wait "$tmp/list.lst" >"$tmp/out" 2>"$tmp/err"
check "sent and waited: exit 0" [ $? = 0 ]
check "one GID and URL a line" diff <(cut -d' ' -f2 "$tmp/out") "$tmp/list.lst"
check "GIDs of 16 hex digits" [ "$(grep -cE '^[0-9a-f]{16} ' "$tmp/out")" = 15 ]
check "the summary" grep -q "15 downloads: 15 complete, 0 failed" "$tmp/err"
check "no progress line off a terminal" bash -c "! grep -q 'files,' '$tmp/err'"
check "15 files under 3 folders" [ "$(find "$tmp/by-rpc" -type f | wc -l)" = 15 ]
check "named and sorted as aria2c -i does" diff -r "$tmp/by-input" "$tmp/by-rpc"
check "the files' bytes" cmp "$tmp/www/f2/p3.jpg" "$tmp/by-rpc/f2/pic08.jpg"

# A progress line on a terminal.
script -qec "'$cli' job --kind aria2 -d '$tmp/tty' ${send[*]} --wait '$tmp/list.lst'" /dev/null >"$tmp/tty.out"
check "progress on a terminal" grep -q "/15 files, .* of .*/s" "$tmp/tty.out"

# The token and the port of the user's aria2.conf; --rpc wins over the port.
mkdir -p "$XDG_CONFIG_HOME/aria2"
printf 'rpc-secret=%s\nrpc-listen-port=%s\n' "$token" "$a2_port" >"$XDG_CONFIG_HOME/aria2/aria2.conf"
head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/conf" --send --wait >"$tmp/out" 2>"$tmp/err"
check "aria2.conf read: exit 0" [ $? = 0 ]
check "aria2.conf read: the file" test -f "$tmp/conf/p1.jpg"
head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/conf" --send --rpc http://127.0.0.1:1/jsonrpc \
  >"$tmp/out" 2>"$tmp/err"
check "--rpc wins over the configuration" grep -q "no aria2 answers at http://127.0.0.1:1/jsonrpc" "$tmp/err"
rm "$XDG_CONFIG_HOME/aria2/aria2.conf"

# A wrong token, no token, no aria2.
for c in "wrong token|--rpc $a2_url --rpc-secret-file $tmp/wrong|2|refused the token (Unauthorized)" \
  "no token|--rpc $a2_url|2|refused the token (Unauthorized)" \
  "no aria2|--rpc http://127.0.0.1:$(python3 "$servers" free-port)/jsonrpc|3|no aria2 answers at" \
  "empty token file|--rpc $a2_url --rpc-secret-file /dev/null|2|token file /dev/null is empty" \
  "missing token file|--rpc $a2_url --rpc-secret-file $tmp/none|2|cannot be read: No such file" \
  "not aria2|--rpc $base/f1/p1.jpg|3|is not aria2's"; do
  IFS='|' read -r name opts rc words <<<"$c"
  read -r -a opts <<<"$opts"
  "$cli" job --kind aria2 -d "$tmp/bad" --send "${opts[@]}" "$tmp/list.lst" >"$tmp/out" 2>"$tmp/err"
  check "$name: exit $rc" [ $? = "$rc" ]
  check "$name: the message" grep -qF "$words" "$tmp/err"
  check "$name: nothing on standard output" [ ! -s "$tmp/out" ]
done
check "nothing downloaded after refusals" [ ! -e "$tmp/bad" ]

# A 404 and an address aria2 refuses among the entries: reported, the rest go.
{ head -3 "$tmp/list.lst"; echo "$base/f1/missing.jpg"; echo "http://[bad/x.jpg"; tail -2 "$tmp/list.lst"; } \
  >"$tmp/mixed.lst"
"$cli" job --kind aria2 -d "$tmp/mixed" "${send[@]}" --wait "$tmp/mixed.lst" >"$tmp/out" 2>"$tmp/err"
check "404 and refused: exit 1" [ $? = 1 ]
check "the refused entry named" grep -qF "aria2 refused http://[bad/x.jpg: No URI to download." "$tmp/err"
check "the 404 named" grep -qF "failed: $base/f1/missing.jpg: aria2 error 3:" "$tmp/err"
check "the others complete" grep -q "6 downloads: 5 complete, 1 failed" "$tmp/err"
check "six GID lines" [ "$(wc -l <"$tmp/out")" = 6 ]
check "five files" [ "$(find "$tmp/mixed" -type f | wc -l)" = 5 ]

# rpc-secure=true: https, verified against --cacert; refused without it.
"$(dirname "$0")/../net/make-authority.sh" "$tmp/tls"
secure_port=$(python3 "$servers" free-port)
(umask 077 && printf 'rpc-secret=%s\n' "$token" >"$tmp/secure.conf")
aria2c --enable-rpc --rpc-listen-all=false --rpc-listen-port="$secure_port" --conf-path="$tmp/secure.conf" \
  --rpc-secure=true --rpc-certificate="$tmp/tls/server.pem" --rpc-private-key="$tmp/tls/server.key" \
  -d "$tmp/secure-dl" --daemon=false --quiet=true --no-netrc=true &
started+=($!)
mkdir -p "$XDG_CONFIG_HOME/aria2"
printf 'rpc-secret=%s\nrpc-listen-port=%s\nrpc-secure=true\n' "$token" "$secure_port" \
  >"$XDG_CONFIG_HOME/aria2/aria2.conf"
secure_up() { head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/secure" --send --cacert "$tmp/tls/ca.pem" \
  >"$tmp/out" 2>"$tmp/err"; }
wait_for secure_up
head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/secure" --send --wait --cacert "$tmp/tls/ca.pem" \
  >"$tmp/out" 2>"$tmp/err"
check "https with --cacert: exit 0" [ $? = 0 ]
check "https with --cacert: the address from aria2.conf" grep -q "1 download: 1 complete" "$tmp/err"
head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/secure" --send >"$tmp/out" 2>"$tmp/err"
check "https without the authority: exit 3" [ $? = 3 ]
check "https without the authority: says why" grep -qF "no aria2 answers at https://127.0.0.1:$secure_port/jsonrpc (" "$tmp/err"
head -1 "$tmp/list.lst" | "$cli" job --kind aria2 -d "$tmp/secure" --send --cacert "$tmp/none.pem" >"$tmp/out" 2>"$tmp/err"
check "a missing authority file: exit 2" [ $? = 2 ]
rm "$XDG_CONFIG_HOME/aria2/aria2.conf"

# The send options need --send and --kind aria2.
for c in "--wait|goes with --send" "--from 2|goes with --send" "--cacert x|goes with --send" "--send --kind getright|--kind aria2" \
  "--send --from 0|--from is not a whole number of 1 or more" "--send --from 99|past the last entry (15)" \
  "--send --batch x|--batch is not a whole number"; do
  name=${c%%|*}
  read -r -a opts <<<"$name"
  kind=(--kind aria2)
  [[ "$name" == *getright* ]] && kind=()
  "$cli" job "${kind[@]}" -d "$tmp/usage" "${opts[@]}" "$tmp/list.lst" >"$tmp/out" 2>"$tmp/err"
  check "$name: exit 2" [ $? = 2 ]
  check "$name: the message" grep -qF -- "${c#*|}" "$tmp/err"
done

# Stopped in the middle of a send: the downloads hold (the server answers
# no request until told), a proxy stops aria2 once it has taken the second
# batch and drops that answer; aria2 starts again with the session it saved.
stop_all
started=()
start_http "$tmp/www" "$tmp/release"
start_aria2 "$tmp/b2"
python3 "$servers" proxy "$a2_port" "$tmp/proxy.port" 2 "$tmp/b2/pid" &
started+=($!)
wait_for test -s "$tmp/proxy.port"
base=http://127.0.0.1:$http_port
sed "s|http://127.0.0.1:[0-9]*|$base|" "$tmp/list.lst" >"$tmp/held.lst"
via_proxy=(--send --rpc "http://127.0.0.1:$(cat "$tmp/proxy.port")/jsonrpc" --rpc-secret-file "$tmp/token")
job=(job --kind aria2 -d "$tmp/broken" --levels 1 --batch 5)
"$cli" "${job[@]}" "${via_proxy[@]}" "$tmp/held.lst" >"$tmp/out" 2>"$tmp/err"
check "broken send: exit 3" [ $? = 3 ]
check "broken send: the first batch's GIDs" [ "$(wc -l <"$tmp/out")" = 5 ]
check "broken send: where to go on" grep -qF "send the rest with --from 6" "$tmp/err"
wait "$a2_pid" 2>/dev/null
start_aria2 "$tmp/b2"
send=(--send --rpc "$a2_url" --rpc-secret-file "$tmp/token")
check "aria2 holds the two batches again" [ "$(held_uris | wc -l)" = 10 ]
"$cli" "${job[@]}" "${send[@]}" --from 6 -v "$tmp/held.lst" \
  >"$tmp/out" 2>"$tmp/err"
check "the rest sent: exit 0" [ $? = 0 ]
check "the rest: a GID line from entry 6 on" diff <(cut -d' ' -f2 "$tmp/out") <(tail -n +6 "$tmp/held.lst")
check "the rest: 5 held, 5 sent" grep -q "entries sent to aria2: 5" "$tmp/err"
check "no entry twice" diff <(held_uris) <(sort "$tmp/held.lst")

# Ctrl+C while waiting: the downloads go on in aria2.
"$cli" "${job[@]}" "${send[@]}" --from 1 --wait "$tmp/held.lst" \
  >"$tmp/out" 2>"$tmp/err" &
waiter=$!
lines_in() { [ "$(wc -l <"$2")" = "$1" ]; }
wait_for lines_in 15 "$tmp/out"
sleep 0.3
kill -INT $waiter
wait $waiter
check "Ctrl+C: exit 130" [ $? = 130 ]
check "Ctrl+C: says the downloads go on" grep -q "stopped waiting: 15 downloads go on in aria2" "$tmp/err"
check "Ctrl+C: nothing added again" diff <(held_uris) <(sort "$tmp/held.lst")
check "Ctrl+C: aria2 still downloads" [ "$(rpc aria2.tellActive '["gid"]')" != "[]" ]

# Let the downloads through and wait for them all: again nothing twice.
touch "$tmp/release"
"$cli" "${job[@]}" "${send[@]}" --from 1 --wait "$tmp/held.lst" >"$tmp/out" 2>"$tmp/err"
check "--wait to the end: exit 0" [ $? = 0 ] || cat "$tmp/err"
check "--wait to the end: the summary" grep -q "15 downloads: 15 complete, 0 failed" "$tmp/err"
check "--wait to the end: 15 files" [ "$(find "$tmp/broken" -type f | wc -l)" = 15 ]
check "--wait to the end: no entry twice" diff <(held_uris) <(sort "$tmp/held.lst")

# The token is never shown.
check "the token never in a message or the output" bash -c "! grep -rqF '$token' '$tmp/out' '$tmp/err' '$tmp/tty.out'"
finish
