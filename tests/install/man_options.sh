#!/usr/bin/env bash
# Keeps a manual page in step with the program's --help: the same commands,
# and for each command the same long options. Options that the page lists
# under COMMON OPTIONS count for every command whose --help shows them.
# Usage: man_options.sh PROGRAM PAGE
set -u
program=$1
page=$2
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Long options of help lines such as "  -B, --base URL   text": the names at
# the start of the line, up to the text.
HelpOptions() {
  local line word words
  while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]+(-.*)$ ]] || continue
    read -ra words <<<"${BASH_REMATCH[1]//,/ }"
    for word in "${words[@]}"; do
      if [[ $word == --?* ]]; then
        echo "${word%%=*}"
      elif [[ $word != -* && $word != *\|* && ! $word =~ ^[A-Z][A-Z0-9_]*$ ]]; then
        break
      fi
    done
  done | sort -u
}

# The page's option tags (the line after .TP), one file per section or
# command: OPTIONS, COMMON, and cmd.NAME for each .SS of COMMANDS.
section=""
in_commands=0
tag=0
while IFS= read -r line; do
  if [[ $line =~ ^\.SH[[:space:]]+\"?([A-Z ]*[A-Z]) ]]; then
    in_commands=0
    case ${BASH_REMATCH[1]} in
      OPTIONS) section=OPTIONS ;;
      "COMMON OPTIONS") section=COMMON ;;
      COMMANDS) section="" in_commands=1 ;;
      *) section="" ;;
    esac
  elif [ $in_commands = 1 ] && [[ $line =~ ^\.SS[[:space:]]+\"?([a-z][a-z0-9-]*) ]]; then
    section=cmd.${BASH_REMATCH[1]}
    touch "$work/$section"
  elif [[ $line == .TP* ]]; then
    tag=1
    continue
  elif [ $tag = 1 ] && [ -n "$section" ]; then
    grep -oE '\\-\\-[a-z0-9]+(\\-[a-z0-9]+)*' <<<"$line" | sed 's/\\-/-/g' >>"$work/$section"
  fi
  tag=0
done <"$page"
for f in "$work"/*; do sort -u -o "$f" "$f"; done
touch "$work/OPTIONS" "$work/COMMON"

failed=0
# Reports the names only in the help (a file) or only in the page (a file).
Differ() {  # what, help names, page names
  local help_only page_only
  help_only=$(comm -23 "$2" "$3" | paste -sd' ')
  page_only=$(comm -13 "$2" "$3" | paste -sd' ')
  [ -n "$help_only" ] && echo "$1: in --help, not in the page: $help_only"
  [ -n "$page_only" ] && echo "$1: in the page, not in --help: $page_only"
  [ -z "$help_only$page_only" ] || failed=1
}

general=$("$program" --help)
# Options of the program itself: those its --help shows outside the commands.
sed '/^commands:/,/^$/d' <<<"$general" | HelpOptions >"$work/help.top"
[ -s "$work/help.top" ] && Differ "$name" "$work/help.top" "$work/OPTIONS"

sed -n '/^commands:/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p' <<<"$general" | sort >"$work/help.commands"
(cd "$work" && ls cmd.* 2>/dev/null | sed 's/^cmd\.//' | sort) >"$work/page.commands"
Differ "$name commands" "$work/help.commands" "$work/page.commands"

: >"$work/help.all"
while read -r command; do
  "$program" "$command" --help | HelpOptions >"$work/help.$command"
  cat "$work/help.$command" >>"$work/help.all"
  touch "$work/cmd.$command"
  # The command's own options stand under it; the common ones may stand there.
  comm -12 "$work/help.$command" "$work/COMMON" | sort -u - "$work/cmd.$command" >"$work/page.own.$command"
  Differ "$name $command" "$work/help.$command" "$work/page.own.$command"
done <"$work/help.commands"
if [ -s "$work/help.commands" ]; then
  sort -u -o "$work/help.all" "$work/help.all"
  comm -12 "$work/help.all" "$work/COMMON" >"$work/help.common"
  Differ "$name common options" "$work/help.common" "$work/COMMON"
fi

if [ $failed = 0 ]; then
  echo "$page: in step with $name --help ($(wc -l <"$work/help.commands") commands)"
fi
exit $failed
