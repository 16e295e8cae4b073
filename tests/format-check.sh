#!/usr/bin/env bash
# Fails when a tracked C or C++ source differs from what clang-format makes of it.
set -euo pipefail
format=$1
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'fuzz/*.cpp' 'fuzz/*.h' \
  'bench/*.cpp' 'bench/*.h' 'bench/*.c' 2>/dev/null || true)
[ ${#files[@]} -gt 0 ] || { echo "not a git checkout: nothing to check"; exit 0; }
"$format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"
