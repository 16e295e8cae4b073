#!/usr/bin/env bash
# Renders a manual page as man shows it (any warning of man or groff fails)
# and runs the commands of its EXAMPLES section: each line that begins with
# "$ " is typed into one shell, in a folder holding the sample page, and what
# it prints must be the lines below it, up to the block's end (CR bytes aside:
# the page cannot show them).
# Usage: man_examples.sh PAGE PROGRAM SAMPLE_PAGE
set -u
page=$1
program=$(realpath "$2")
sample=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/"

MANWIDTH=200 MANPAGER=cat MAN_KEEP_FORMATTING= man -l "$page" >"$work/page.txt" 2>"$work/warnings"
if [ -s "$work/warnings" ]; then
  echo "FAIL: man -l $page warns:"
  cat "$work/warnings"
  exit 1
fi

# The example blocks: lines indented deeper than the section's text, and the
# blank lines that end them.
sed -n '/^EXAMPLES$/,/^[A-Z]/p' "$work/page.txt" | sed -n -e 's/^              //p' -e '/^$/p' >"$work/examples"
if ! grep -q '^\$ ' "$work/examples"; then
  echo "FAIL: no examples found in $page"
  exit 1
fi

passed=0
failed=0
command=""
want=""
Check() {
  [ -z "$command" ] && return
  local got
  got=$(cd "$work" && PATH=$(dirname "$program"):$PATH bash -c "$command" 2>&1 | tr -d '\r')
  if [ "$got" = "$want" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: $command"
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$got")
  fi
}
# A block's lines below a "$ " line are its output; a block without one (an
# example that needs more than this folder, such as the network) is shown only.
while IFS= read -r line; do
  if [[ $line == '$ '* ]]; then
    Check
    command=${line#\$ }
    want=""
  elif [ -z "$line" ]; then
    Check
    command=""
    want=""
  elif [ -n "$command" ]; then
    want+=${want:+$'\n'}$line
  fi
done <"$work/examples"
Check
echo "$passed passed, $failed failed"
[ $failed = 0 ]
