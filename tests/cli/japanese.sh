#!/usr/bin/env bash
# kirrow-cli under a Japanese locale: every command's help in Japanese (each
# option's line too), and the C library's error texts in Japanese where the
# system has the locale (built here into a folder of its own with localedef,
# so the machine's locales are not needed).
# Usage: japanese.sh KIRROW_CLI
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
Fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

for command in "" $(env -u LC_ALL -u LC_MESSAGES LANG=C "$cli" --help | sed -n '/^commands:/,/^$/s/^  \([a-z][a-z0-9-]*\) .*/\1/p'); do
  env -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 "$cli" $command --help >"$work/help" 2>&1
  # A line of ASCII alone that is more than an option's names and placeholder is English.
  english=$(LC_ALL=C grep -v '[^ -~]' "$work/help" | grep -vE '^ *$|^ *(-[-[:alnum:]]+,? ?)+( [A-Z|a-z0-9-]+)?$' | grep -vE '^  [a-z]+ *$')
  if [ -n "$english" ]; then
    Fail "kirrow-cli $command --help under ja has English lines:"
    echo "$english"
  else
    passed=$((passed + 1))
  fi
done

if command -v localedef >/dev/null && localedef -i ja_JP -f UTF-8 "$work/ja_JP.UTF-8" 2>/dev/null; then
  got=$(cd "$work" && env -u LC_ALL -u LC_MESSAGES LOCPATH="$work" LANG=ja_JP.UTF-8 "$cli" list missing.html 2>&1)
  want='kirrow-cli list: missing.html: そのようなファイルやディレクトリはありません'
  if [[ $got == "$want"* ]]; then passed=$((passed + 1)); else Fail "strerror under ja: '$got'"; fi
  # The locale changes only the messages: the byte rules stay (a CP932 page stays CP932).
  printf '<a href="\x8e\xca.jpg">' >"$work/page.html"
  a=$(cd "$work" && LOCPATH="$work" LANG=ja_JP.UTF-8 "$cli" list --raw -B http://h/ page.html | od -An -tx1)
  b=$(cd "$work" && env -u LANG "$cli" list --raw -B http://h/ page.html | od -An -tx1)
  if [ "$a" = "$b" ]; then passed=$((passed + 1)); else Fail "output under ja differs: $a / $b"; fi
else
  echo "note: no ja_JP locale could be built here (localedef, locales): the C library's texts not checked"
fi
echo "$passed passed, $failed failed"
[ $failed = 0 ]
