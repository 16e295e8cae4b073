#!/usr/bin/env bash
# Runs every fuzz_* program of a build folder for a number of seconds, all at
# once, each on a working copy of its seed corpus. Fails when any of them
# finds a crash, a sanitizer report or a broken property.
#   fuzz/run.sh BUILD_DIR SECONDS
set -u
build=$(realpath "$1")
seconds=$2
seeds=$(realpath "$(dirname "$0")/corpus")
work="$build/fuzz-runs"
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

pids=()
names=()
for program in "$build"/fuzz_*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  name=${program##*/fuzz_}
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp "$seeds/$name"/* "$work/$name/corpus/" 2>/dev/null
  "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" \
    "$work/$name/corpus" >"$work/$name/log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz programs in $build"; exit 1; }

failed=0
printf '%-14s %12s %8s %10s  %s\n' target executions seconds exec/s result
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  rc=$?
  name=${names[$i]}
  log="$work/$name/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  crashes=$(find "$work/$name/artifacts" -type f | wc -l)
  result="ok"
  if [ $rc -ne 0 ] || [ "$crashes" -gt 0 ]; then
    result="FAILED (exit $rc, $crashes artifacts in $work/$name/artifacts; log $log)"
    failed=1
  fi
  printf '%-14s %12s %8s %10s  %s\n' "$name" "${runs:-?}" "$seconds" "${rate:-?}" "$result"
done
if [ $failed -ne 0 ]; then
  for i in "${!names[@]}"; do
    grep -m1 -B2 -A25 -E 'ERROR|property broken|runtime error|deadly signal' "$work/${names[$i]}/log"
  done
  exit 1
fi
