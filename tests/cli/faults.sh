#!/usr/bin/env bash
# kirrow-cli under inputs made at run time: a 100 MB line, a file it may not
# read, a full output device, very long addresses.
#   faults.sh KIRROW_CLI
set -u
cli=$(realpath "$1")
# Messages in English, whatever the caller's locale.
unset LC_ALL LC_MESSAGES LANG
tmp=$(mktemp -d)
trap 'chmod -R u+rwx "$tmp"; rm -rf "$tmp"' EXIT
cd "$tmp"
failed=0
fail() { echo "FAIL $*"; failed=$((failed + 1)); }
sanitizer_clean() { ! grep -qE 'runtime error:|==[0-9]+==ERROR: ' err; }

# A 100 MB single line with a link after every megabyte.
head -c $((1 << 20)) /dev/zero | tr '\0' 'x' >mega
for i in $(seq 1 100); do cat mega; printf '<a href="p%03d.jpg">' "$i"; done >line.html
"$cli" extract line.html >out 2>err
[ $? = 0 ] && [ "$(wc -l <out)" = 100 ] && [ "$(head -1 out)" = p001.jpg ] && sanitizer_clean ||
  fail "100 MB line: extract"
"$cli" list --base http://h/d/ line.html >out 2>err
[ $? = 0 ] && [ "$(tail -1 out)" = http://h/d/p100.jpg ] && sanitizer_clean || fail "100 MB line: list"

# A file without read permission. Root reads every file, so as root the
# program runs as nobody when setpriv can arrange that, else the row is skipped.
printf '<a href=x.jpg>' >locked.html
chmod 000 locked.html
chmod 755 "$tmp"
as_user=()
if [ -r locked.html ]; then
  if command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "skip no-read-permission: $(id -un) reads every file and cannot run as nobody"
  fi
fi
if [ ! -r locked.html ] || [ ${#as_user[@]} -gt 0 ]; then
  "${as_user[@]}" "$cli" extract "$tmp/locked.html" >out 2>err
  [ $? = 2 ] && grep -q 'locked.html: Permission denied' err && [ ! -s out ] || fail "no read permission"
fi

# A full disk under standard output: the message, and a failing exit status.
"$cli" extract line.html >/dev/full 2>err
[ $? = 2 ] && grep -q 'standard output: No space left on device' err || fail "full output device"

# A long list written in runs side by side (on every core there is) into a
# full disk or a closed output: the message once, exit 2, nothing after it.
seq -f '<a href="p%07g.jpg">' 200000 | shuf --random-source=mega >dense.html
"$cli" list --base http://h/d/ dense.html >/dev/full 2>err
[ $? = 2 ] && [ "$(grep -c 'standard output: No space left on device' err)" = 1 ] && [ "$(wc -l <err)" = 1 ] ||
  fail "long list into a full device"
"$cli" list --base http://h/d/ dense.html >&- 2>err
[ $? = 2 ] && [ "$(grep -c 'standard output: Bad file descriptor' err)" = 1 ] && [ "$(wc -l <err)" = 1 ] ||
  fail "long list into a closed output"
"$cli" list --base http://h/d/ dense.html 2>err | head -c 100000 >out
[ "$(wc -c <out)" = 100000 ] && [ "$(head -1 out)" = http://h/d/p0000001.jpg ] && sanitizer_clean ||
  fail "long list into a pipe closed early"

# Help and version text that cannot be written: the output error, exit 2.
for run in "--help" "list --help" "job -h" "--version" "seq -V"; do
  # shellcheck disable=SC2086
  "$cli" $run >/dev/full 2>err
  [ $? = 2 ] && grep -q 'standard output: No space left on device' err || fail "$run into a full device"
  # shellcheck disable=SC2086
  "$cli" $run >&- 2>err
  [ $? = 2 ] && grep -q 'standard output: Bad file descriptor' err || fail "$run into a closed output"
done
"$cli" extract line.html >&- 2>err
[ $? = 2 ] && grep -q '^kirrow-cli extract: standard output: Bad file descriptor' err || fail "closed output"

# An aria2 job made from a list of trimmed URLs and re-listed gives the list
# back byte for byte, whatever its folders and names.
printf '%s\n' 'http://h/a/b/1.jpg' 'https://h/%E5%86%99/2.png' 'ftp://h/3.zip' 'http://h:8765?f=a.jpg' \
  'http://h/q.cgi?x=1&y=b.gif' 'http://h/a/b/1.jpg' >list
for opts in "" "--levels 2 --name new --start 001" "--subfolder x/y --name append --base-name _k --start 7"; do
  # shellcheck disable=SC2086
  "$cli" job --kind aria2 -d /dl $opts list >job 2>err && "$cli" relist job >back 2>>err && cmp -s list back &&
    sanitizer_clean || fail "aria2 round trip ($opts)"
done

# An endless device: the text ends at its first NUL and reading stops there,
# well inside a small memory limit (skipped where the build cannot start under
# one, as a sanitizer build).
if (ulimit -v 300000 && "$cli" --help) >/dev/null 2>&1; then
  (ulimit -v 300000 && exec "$cli" extract /dev/zero) >out 2>err
  [ $? = 1 ] && grep -q 'the input is empty' err || fail "endless device: extract /dev/zero"
else
  echo "skip endless device: kirrow-cli does not start under a memory limit"
fi

# A 100 KB base (near the limit of one argument) and a 1 MB link.
base="http://h/$(head -c 100000 /dev/zero | tr '\0' 'b')/"
link="$(head -c $((1 << 20)) /dev/zero | tr '\0' 'l').jpg"
printf '%s\r\n../%s\r\n' "$link" "$link" >links
"$cli" list --links --base "$base" links >out 2>err
[ $? = 0 ] && [ "$(sed -n 1p out)" = "${base}${link}" ] && [ "$(sed -n 2p out)" = "http://h/${link}" ] &&
  sanitizer_clean || fail "very long addresses"

# Short addresses around a very long one, over more than the output buffer
# holds, in both line ends: every line whole and in its place.
{ seq -f 'http://h/a/%07g.jpg' 1 50000; printf 'http://h/a/0050000%s.jpg\n' "$link"; seq -f 'http://h/a/%07g.jpg' 50001 100000; } >mixed
for end in lf crlf; do
  if [ $end = lf ]; then cp mixed want; else sed 's/$/\r/' mixed >want; fi
  "$cli" list --links --$end mixed >out 2>err
  [ $? = 0 ] && cmp -s out want && sanitizer_clean || fail "short addresses around a very long one ($end)"
done

# Numbered names under a 100 KB address, with escapes decoded only for the
# folder test; and a 100 KB address with an invalid escape at its end.
folder="http://h/$(head -c 100000 /dev/zero | tr '\0' 'f')%2F"
"$cli" seq --url "$folder*/" --from 1 --to 2 --prefix p --first 1 --last 1 --ext jpg >out 2>err
[ $? = 0 ] && [ "$(sed -n 1p out)" = "${folder}1/p1.jpg" ] && [ "$(sed -n 2p out)" = "${folder}2/p1.jpg" ] &&
  [ "$(wc -l <out)" = 2 ] && sanitizer_clean || fail "very long address: seq"
"$cli" seq --url "${folder}/%" --first 1 --last 1 --ext jpg >out 2>err
[ $? = 2 ] && grep -q "^kirrow-cli seq: '%' is not a percent escape" err && [ ! -s out ] && sanitizer_clean ||
  fail "very long address with a bad escape: seq"

# Commands that write as they go: an error met late, after more than the
# output buffer would hold, still leaves no output at all.
seq -f 'http://h/a/b/%06g.jpg' 1 60000 >many.lst
printf 'http://h/a%%zz/last.jpg\n' >>many.lst
late_error() {  # NAME GREP-PATTERN COMMAND...
  local name=$1 pattern=$2
  shift 2
  "$@" >out 2>err
  [ $? = 2 ] && grep -q -- "$pattern" err && [ ! -s out ] && sanitizer_clean || fail "late error: $name"
}
late_error "job, bad escape on the last line" "is not a percent escape" \
  "$cli" job --kind getright -d /dl --levels 1 many.lst
late_error "job, counter past its largest value" "running number would pass 2147483647" \
  "$cli" job --kind aria2 -d /dl --name new --start 2147450000 many.lst
late_error "job, template counter past its largest value" "running number would pass 2147483647" \
  "$cli" job --kind getright -d /dl --template '*name*-*num*.*ext*' --start 2147450000 many.lst
late_error "seq, more lines than a list holds" "" \
  "$cli" seq --url 'http://h/*/' --from 1 --to 100000 --first 1 --last 2000 --ext jpg
# The counter may reach its largest value exactly.
"$cli" job --kind aria2 -d /dl --name new --start 2147423647 many.lst >out 2>err
[ $? = 0 ] && grep -q 'out=2147483647.jpg' out && sanitizer_clean || fail "job, counter up to its largest value"

echo "$failed failed"
[ $failed = 0 ]
