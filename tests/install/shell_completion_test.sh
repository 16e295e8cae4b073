#!/usr/bin/env bash
# The zsh and fish completions of kirrow-cli, typed as a user types: zsh in a
# pseudo-terminal (zpty) with a Tab after each line, its offered words caught
# from compadd; fish through its own `complete -C`.
# Usage: shell_completion_test.sh ZSH_COMPLETION_DIR FISH_COMPLETION KIRROW_CLI
set -u
zsh_dir=$(realpath "$1")
fish_file=$(realpath "$2")
PATH=$(dirname "$(realpath "$3")"):$PATH
export PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/typed"
cd "$work/typed" || exit 1
mkdir dl
touch page.html "my page.htm"
passed=0
failed=0

# Compares "got" (words joined with "|") with the row's wanted words.
Compare() {  # shell, line, how, want, got
  local ok=1 w
  if [ "$3" = exact ]; then
    [ "$5" = "$4" ] || ok=0
  else
    IFS='|' read -ra needed <<<"$4"
    for w in "${needed[@]}"; do [[ "|$5|" == *"|$w|"* ]] || ok=0; done
  fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $1 '$2': offered '$5', wanted ($3) '$4'"
  fi
}

# line ; how (exact: these words; has: at least these) ; words
rows='kirrow-cli li;exact;linkpage|list
kirrow-cli ;has;extract|job|list|relist|rename|seq
kirrow-cli list --ba;exact;--base
kirrow-cli list --n;exact;--no-relative|--null
kirrow-cli job --kind ;exact;aria2|getright|iria|iria6|reget
kirrow-cli rename --kind ir;exact;iria|iria6
kirrow-cli job --name d;exact;default
kirrow-cli job --folder ;exact;dl
kirrow-cli list ;has;dl|my page.htm|page.html
kirrow-cli list --lf p;exact;page.html'

if command -v zsh >/dev/null; then
  cat >"$work/drive.zsh" <<'ZSH'
zmodload zsh/zpty
dir=$1 out=$2
shift 2
zpty z zsh -f -i
zpty -w z "PS1='> '; unsetopt autolist listambiguous beep; fpath=($dir \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "compadd() { local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >>$out.words; builtin compadd \"\$@\"; }"
zpty -w z "print 'RE''ADY'"
zpty -r z text "*READY*"
n=0
for line in "$@"; do
  n=$((n + 1))
  : >$out.words
  zpty -w -n z "$line"$'\t'
  # The line is wiped and a marker printed: once it shows, the Tab is done.
  zpty -w z $'\C-u'"print 'DO''NE$n'"
  zpty -r z text "*DONE$n*"
  print -r -- "$(sed 's/\\//g' $out.words | sort -u | paste -sd'|' -)" >>$out
done
zpty -d z
ZSH
  lines=()
  while IFS=';' read -r line how want; do lines+=("$line"); done <<<"$rows"
  timeout 60 zsh -f "$work/drive.zsh" "$zsh_dir" "$work/zsh-offered" "${lines[@]}" >/dev/null 2>&1
  mapfile -t offered <"$work/zsh-offered" 2>/dev/null
  i=0
  while IFS=';' read -r line how want; do
    Compare zsh "$line" "$how" "$want" "${offered[i]:-}"
    i=$((i + 1))
  done <<<"$rows"
else
  echo "FAIL: no zsh"
  failed=$((failed + 1))
fi

if command -v fish >/dev/null; then
  while IFS=';' read -r line how want; do
    got=$(fish --no-config -c "source '$fish_file'; complete -C '$line'" 2>&1 | cut -f1 | sed 's|/$||' | sort -u | paste -sd'|' -)
    Compare fish "$line" "$how" "$want" "$got"
  done <<<"$rows"
else
  echo "FAIL: no fish"
  failed=$((failed + 1))
fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]
