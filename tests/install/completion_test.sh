#!/usr/bin/env bash
# Runs the bash completion of kirrow-cli on typed command lines, as bash would
# call it, and compares the offered words.
# Usage: completion_test.sh COMPLETION_FILE KIRROW_CLI
set -u
completion=$(realpath "$1")
PATH=$(dirname "$(realpath "$2")"):$PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir dl
touch page.html "my page.htm" ./--odd.html

source "$completion"
function=$(complete -p kirrow-cli 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
if [ -z "$function" ]; then
  echo "FAIL: the file registers no completion for kirrow-cli"
  exit 1
fi

# The words bash makes of a line: split at blanks, "=" a word of its own; a
# line ending in a blank is completing an empty word.
Offered() {
  local line=$1 words=()
  read -ra words <<<"${line//=/ = }"
  [[ $line == *" " ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "$function" kirrow-cli "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]:-}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd'|'
}

# line ; how (exact: these words; has: at least these) ; words, "|" between
passed=0
failed=0
while IFS=';' read -r line how want; do
  [ -z "$line" ] && continue
  got=$(Offered "$line")
  ok=1
  if [ "$how" = exact ]; then
    [ "$got" = "$want" ] || ok=0
  else
    IFS='|' read -ra needed <<<"$want"
    for w in "${needed[@]}"; do
      [[ "|$got|" == *"|$w|"* ]] || ok=0
    done
  fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL '$line': offered '$got', wanted ($how) '$want'"
  fi
done <<'ROWS'
kirrow-cli ;exact;extract|job|linkpage|list|relist|rename|seq
kirrow-cli li;exact;linkpage|list
kirrow-cli -;has;--help
kirrow-cli list --b;exact;--base
kirrow-cli list --;has;--all|--also|--base|--encoding|--help|--htm|--lf|--links|--only|--src
kirrow-cli job --kind ;exact;aria2|getright|iria|iria6|reget
kirrow-cli job --kind=ir;exact;iria|iria6
kirrow-cli job --kind=;exact;aria2|getright|iria|iria6|reget
kirrow-cli job --name d;exact;default
kirrow-cli rename --kind ;has;getright|iria|reget
kirrow-cli list --encoding ;exact;auto|cp932|utf-8
kirrow-cli relist --encoding=u;exact;utf-8
kirrow-cli list ;exact;--odd.html|dl|my page.htm|page.html
kirrow-cli list --lf p;exact;page.html
kirrow-cli list --lf -- --;exact;--odd.html
kirrow-cli job --folder ;exact;dl
kirrow-cli job --levels ;exact;
kirrow-cli seq ;has;--url|--from|--to|--ext
kirrow-cli nosuch --;exact;
ROWS
echo "$passed passed, $failed failed"
[ $failed = 0 ]
