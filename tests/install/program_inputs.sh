#!/usr/bin/env bash
# Each program's target builds the files its install takes beside it (its
# manual page), so `cmake --install` works after building the programs alone,
# as `make run` does.
# Usage: program_inputs.sh NINJA BUILD_DIR PROGRAM...
set -u
ninja=$1
build=$2
shift 2
passed=0
failed=0
for program in "$@"; do
  [ -z "$program" ] && continue
  # The target of the page (man_PROGRAM, whose output is the .gz) among the inputs.
  if "$ninja" -C "$build" -t inputs "$program" | grep -qE "(^|/)man_$program\$"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL: building $program does not build man/$program.1.gz"
  fi
done
echo "$passed passed, $failed failed"
[ $failed = 0 ]
