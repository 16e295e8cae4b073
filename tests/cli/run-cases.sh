#!/usr/bin/env bash
# Runs kirrow-cli over case folders and compares exact bytes:
#   run-cases.sh CLI CASE...   each CASE a case folder, or a folder of them
# A case folder holds:
#   args      the command line after the program name (shell words)
#   stdin     optional, fed to standard input
#   stdout    optional, the exact expected standard output (absent: empty)
#   stdout-has  optional, lines that standard output must contain (instead of stdout)
#   stderr    optional, lines that standard error must contain, each of them
#   rc        optional, the expected exit status (absent: 0)
#   env       optional, variables for the run (shell words, e.g. LANG=ja_JP.UTF-8);
#             without it the locale variables are unset: messages in English
# Input files the args name sit in the case folder too.
# KIRROW_EMULATOR, when set, is the command that runs the program (shell
# words; qemu-aarch64 for a cross build).
set -u
shopt -s nullglob
cli=$(realpath "$1")
shift
read -ra emulator <<<"${KIRROW_EMULATOR:-}"
dirs=()
for arg in "$@"; do
  if [ -f "$arg/args" ]; then dirs+=("$(realpath "$arg")/"); else dirs+=("$(realpath "$arg")"/*/); fi
done
passed=0
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Whether every line of file $1 occurs in file $2.
holds_all() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do grep -qF -- "$line" "$2" || return 1; done <"$1"
}
for dir in "${dirs[@]}"; do
  name=$(basename "$dir")
  eval "set -- $(cat "$dir/args")"
  input=/dev/null
  [ -f "$dir/stdin" ] && input="$dir/stdin"
  vars=()
  [ -f "$dir/env" ] && eval "vars=($(cat "$dir/env"))"
  (cd "$dir" && env -u LC_ALL -u LC_MESSAGES -u LANG "${vars[@]}" "${emulator[@]}" "$cli" "$@" <"$input" >"$tmp/out" 2>"$tmp/err")
  rc=$?
  want_rc=0
  [ -f "$dir/rc" ] && want_rc=$(cat "$dir/rc")
  ok=1
  if [ "$rc" != "$want_rc" ]; then
    echo "FAIL $name: exit $rc, expected $want_rc"; ok=0
  fi
  if [ -f "$dir/stdout" ]; then
    cmp -s "$tmp/out" "$dir/stdout" || { echo "FAIL $name: stdout differs"; diff <(od -c "$dir/stdout") <(od -c "$tmp/out") | head -20; ok=0; }
  elif [ -f "$dir/stdout-has" ]; then
    holds_all "$dir/stdout-has" "$tmp/out" || { echo "FAIL $name: stdout lacks $(cat "$dir/stdout-has")"; ok=0; }
  elif [ -s "$tmp/out" ]; then
    echo "FAIL $name: unexpected stdout"; head -c 400 "$tmp/out"; ok=0
  fi
  if [ -f "$dir/stderr" ] && ! holds_all "$dir/stderr" "$tmp/err"; then
    echo "FAIL $name: stderr lacks $(cat "$dir/stderr")"; cat "$tmp/err"; ok=0
  fi
  if grep -qE 'runtime error:|==[0-9]+==ERROR: ' "$tmp/err"; then
    echo "FAIL $name: sanitizer report"; cat "$tmp/err"; ok=0
  fi
  if [ $ok = 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "$passed passed, $failed failed"
[ $failed = 0 ]
