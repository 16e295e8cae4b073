#!/usr/bin/env bash
# Runs a checker and passes when it succeeds and reports nothing: no output at
# all, or only lines matching --allow REGEX (a checker's own success line).
# Usage: quiet.sh [--allow REGEX] COMMAND ARGS...
set -u
allow='^$'
if [ "${1:-}" = --allow ]; then
  allow=$2
  shift 2
fi
out=$("$@" 2>&1)
rc=$?
report=$(grep -Ev "$allow" <<<"$out")
if [ $rc -ne 0 ] || [ -n "$report" ]; then
  echo "$* (exit $rc):"
  echo "$out"
  exit 1
fi
echo "$(basename "$1"): nothing to report"
