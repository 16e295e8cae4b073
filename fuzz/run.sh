#!/usr/bin/env bash
# Runs every fuzz_* program of a build folder (or the TARGETs named) for a
# number of seconds, all at once, each on a working copy of its seed corpus.
# Fails when any of them finds a crash, a sanitizer report or a broken
# property. The table gives each target's executions, coverage (edges and
# features at the end) and the seconds it ran.
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
set -u
build=$(realpath "$1")
seconds=$2
shift 2
seeds=$(realpath "$(dirname "$0")/corpus")
work="$build/fuzz-runs"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

pids=()
names=()
programs=("$build"/fuzz_*)
if [ $# -gt 0 ]; then
  programs=()
  for name in "$@"; do programs+=("$build/fuzz_$name"); done
fi
for program in "${programs[@]}"; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  name=${program##*/fuzz_}
  rm -rf "${work:?}/$name"
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp "$seeds/$name"/* "$work/$name/corpus/" 2>/dev/null
  (
    start=$(date +%s)
    "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=8192 \
      -print_final_stats=1 -artifact_prefix="$work/$name/artifacts/" \
      "$work/$name/corpus" >"$work/$name/log" 2>&1
    rc=$?
    echo $(($(date +%s) - start)) >"$work/$name/seconds"
    exit $rc
  ) &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz programs in $build"; exit 1; }

failed=0
printf '%-14s %12s %8s %10s %8s %8s  %s\n' target executions seconds exec/s cov ft result
for i in "${!pids[@]}"; do
  wait "${pids[$i]}"
  rc=$?
  name=${names[$i]}
  log="$work/$name/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o ' cov: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  ft=$(grep -o ' ft: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  ran=$(cat "$work/$name/seconds" 2>/dev/null)
  crashes=$(find "$work/$name/artifacts" -type f | wc -l)
  result="ok"
  if [ $rc -ne 0 ] || [ "$crashes" -gt 0 ]; then
    result="FAILED (exit $rc, $crashes artifacts in $work/$name/artifacts; log $log)"
    failed=1
  fi
  printf '%-14s %12s %8s %10s %8s %8s  %s\n' "$name" "${runs:-?}" "${ran:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
if [ $failed -ne 0 ]; then
  for i in "${!names[@]}"; do
    grep -m1 -B2 -A25 -E 'ERROR|property broken|runtime error|deadly signal' "$work/${names[$i]}/log"
  done
  exit 1
fi
