#!/usr/bin/env bash
# Memory bounds of kirrow-cli on inputs that have none of their own:
#   1. an endless pipe (yes) into `list -`: the peak next to the 4 GiB a
#      document may hold, refused at it;
#   2. `list --links` on a list of about 480 MB under `ulimit -v 2000000`
#      (2 GB of address space): it must complete.
#
# usage: bench/memory_bounds.sh BUILD_DIR
# Exit status 1 when a bound fails. Needs about 5 GB of memory and 0.5 GB in
# bench/out.
set -euo pipefail

# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh" "${1:-build}"
[ -x "$cli" ] || { echo "memory_bounds.sh: $cli not found; build first" >&2; exit 2; }
mkdir -p "$out"
fails=0

# Peak resident memory in KiB and elapsed seconds of a command (GNU time).
measure() {
    /usr/bin/time -f '%M %e' -o "$out/measure" "$@" || true
    tail -1 "$out/measure"
}

limit_kib=$((4 << 20))
read -r peak secs < <(measure sh -c "yes | '$cli' list - >/dev/null 2>&1")
margin=$((peak - limit_kib))
printf 'endless pipe into list -: peak %d KiB (%+d KiB from 4 GiB), %s s\n' "$peak" "$margin" "$secs"
# Within 64 MiB of the limit: the buffer and the program itself.
[ "$margin" -le $((64 << 10)) ] || { echo "  FAIL: more than 64 MiB past the 4 GiB limit"; fails=1; }

list=$out/links-480mb.lst
if [ ! -s "$list" ]; then
    awk 'BEGIN { srand(1); n = 0; i = 0;
                 while (n < 480000000) {
                     l = sprintf("http://host%d.example/some/folder/path/%08d/picture_%d.jpg", i % 97, i, int(rand() * 1e9));
                     print l; n += length(l) + 1; i++ } }' >"$list"
fi
read -r peak secs < <(measure sh -c "ulimit -v 2000000; '$cli' list --links '$list' >/dev/null")
if sh -c "ulimit -v 2000000; '$cli' list --links '$list' >/dev/null" 2>"$out/err"; then
    printf 'list --links on %d MB under ulimit -v 2000000: completes, peak %d KiB, %s s\n' \
        $(($(stat -c %s "$list") / 1000000)) "$peak" "$secs"
else
    echo "list --links on the 480 MB list under ulimit -v 2000000: FAIL: $(cat "$out/err")"
    fails=1
fi
exit "$fails"
