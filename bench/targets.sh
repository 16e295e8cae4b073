#!/usr/bin/env bash
# The speed and memory targets of kirrow-cli, in one run against the floor
# scan (bench/tools/floor_scan.c: the page read in 1 MiB blocks and scanned
# for "<", on the core of the one-core runs; the old floor, which copies the
# page into fresh memory first, stands beside it as "copy scan"): one core
# and all cores, odd page shapes, links in every order, 1 MB to 1 GB, and
# the peak memory of every command that reads a page or a list.
#
# usage: bench/targets.sh BUILD_DIR
# Environment:
#   BENCH_RUNS   runs of every timing; best and median are shown (default 5)
#   BENCH_GB     1: add a 1 GB page (about 1 GB in bench/out); 0: not; default
#                1 when the disk under bench/out has 8 GB free
#   BENCH_ORDER_LINKS  link counts of the order pages (default 1000000,8000000)
#   BENCH_CORES  the cores of the "all cores" runs, as taskset takes them
#                (default every core); the one-core runs use the first
# Exit status 1 when a target fails (judged on the best run).
set -euo pipefail

# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh" "${1:-build}"
runs=${BENCH_RUNS:-5}
base="https://www.example.com/gallery/2024/index.html"
cores=${BENCH_CORES:-0-$(($(nproc) - 1))}
first_core=${cores%%[-,]*}
one=(taskset -c "$first_core")
all=(taskset -c "$cores")
eight=(taskset -c "$first_core-$((first_core + 7))")
order_links=${BENCH_ORDER_LINKS:-1000000,8000000}

[ -x "$cli" ] || { echo "targets.sh: $cli not found; build first" >&2; exit 2; }
command -v taskset >/dev/null || { echo "targets.sh: taskset (util-linux) missing" >&2; exit 2; }
mkdir -p "$out/results" "$bin"
note() { echo "targets.sh: $*" >&2; }

if [ -z "${BENCH_GB:-}" ]; then
    free_kb=$(df -Pk "$out" | awk 'NR == 2 { print $4 }')
    BENCH_GB=$([ "$free_kb" -ge $((8 << 20)) ] && echo 1 || echo 0)
fi
sizes=1,10,100
[ "$BENCH_GB" = 1 ] && sizes=$sizes,1000

build_tools
note "generating pages in $out (kept between runs)"
python3 "$here/gen_pages.py" "$out" --sizes "$sizes" --url-lines 1000000 --shape-sizes 100 \
    --order-links "$order_links" >/dev/null
# Smaller pages as dense as the case page: below and just above the size
# that is shared out among the cores.
for mb in 10 17; do
    [ "$out/shape-case-${mb}m.html" -nt "$out/shape-case.html" ] ||
        head -c $((mb * 1000000)) "$out/shape-case.html" >"$out/shape-case-${mb}m.html"
done

declare -A best median peak
failed=()
# run KEY COMMAND...: best and median wall time and the peak memory of $runs
# runs; exit status 1 (nothing to list) is an outcome, not a failure
run() {
    local key=$1 status
    shift
    read -r best[$key] median[$key] status peak[$key] < <("$bin/timeit" "$runs" "$out/results/$key.out" "$@")
    [ "$status" -le 1 ] || failed+=("$key: exit $status: $(head -c 200 "$out/results/$key.out.err")")
}
bytes() { stat -c %s "$1"; }

rows=()
fails=0
# row LABEL BEST MEDIAN LIMIT [UNIT]: one line of the table; the best decides
row() {
    local verdict=PASS
    awk -v a="$2" -v b="$4" 'BEGIN { exit !(a <= b) }' || { verdict=FAIL; fails=$((fails + 1)); }
    rows+=("$(printf '%-52s %9s %9s %8s%-3s %s' "$1" "$2" "$3" "$4" "${5:-x}" "$verdict")")
}
div() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mem() { div "$(( ${peak[$1]} * 1024 ))" "$2"; }

echo "load before: $(uptime)"

# --- 1. speed: the whole listing job against the floor ---
for size in 10 100; do
    for enc in utf8 cp932; do
        for shape in lines one; do
            page=page-${size}m-$shape-$enc
            file=$out/$page.html
            note "timing $page"
            run "$page.floor1" "${one[@]}" "$bin/floor_scan" "$file"
            run "$page.copy1" "${one[@]}" "$bin/copy_scan" "$file"
            run "$page.list1" "${one[@]}" "$cli" list --base "$base" "$file"
            row "list, one core, $page / scan" "$(div "${best[$page.list1]}" "${best[$page.floor1]}")" \
                "$(div "${median[$page.list1]}" "${median[$page.floor1]}")" 5
            row "list, one core, $page / copy scan" "$(div "${best[$page.list1]}" "${best[$page.copy1]}")" \
                "$(div "${median[$page.list1]}" "${median[$page.copy1]}")" 6
            if [ "$size" = 100 ]; then
                run "$page.list" "${all[@]}" "$cli" list --base "$base" "$file"
                row "list, all cores, $page / scan" "$(div "${best[$page.list]}" "${best[$page.floor1]}")" \
                    "$(div "${median[$page.list]}" "${median[$page.floor1]}")" 2.5
            fi
        done
    done
done
if [ "$BENCH_GB" = 1 ]; then
    page=page-1000m-lines-utf8
    file=$out/$page.html
    note "timing $page"
    run "$page.floor1" "${one[@]}" "$bin/floor_scan" "$file"
    run "$page.list1" "${one[@]}" "$cli" list --base "$base" "$file"
    run "$page.list8" "${eight[@]}" "$cli" list --base "$base" "$file"
    run "$page.list" "${all[@]}" "$cli" list --base "$base" "$file"
    row "list, all cores, $page / scan" "$(div "${best[$page.list]}" "${best[$page.floor1]}")" \
        "$(div "${median[$page.list]}" "${median[$page.floor1]}")" 2.5
    # 8 cores at least 4 times as fast as one.
    row "list, $page: 8 cores / one core" "$(div "${best[$page.list8]}" "${best[$page.list1]}")" \
        "$(div "${median[$page.list8]}" "${median[$page.list1]}")" 0.25
fi
# Pages of one call shared out among the cores: ten 10 MB pages (each with
# its own base) against one 100 MB page.
ten=()
for k in 0 1 2 3 4 5 6 7 8 9; do
    file=$out/ten-$k.html
    if [ ! -s "$file" ] || [ "$out/page-10m-lines-utf8.html" -nt "$file" ]; then
        { printf '<base href="https://site%d.example.com/g/">\n' "$k"; cat "$out/page-10m-lines-utf8.html"; } >"$file"
    fi
    ten+=("$file")
done
run ten.list "${all[@]}" "$cli" list "${ten[@]}"
run ten.list1 "${one[@]}" "$cli" list "${ten[@]}"
row "list, all cores, ten 10 MB pages / one 100 MB page" \
    "$(div "${best[ten.list]}" "${best[page-100m-lines-utf8.list]}")" \
    "$(div "${median[ten.list]}" "${median[page-100m-lines-utf8.list]}")" 1.3

# --- 2. linear from 1 MB on, and no shape much slower per byte ---
per_byte() { awk -v t="$1" -v b="$2" 'BEGIN { printf "%.6g", t / b }'; }
typical=page-100m-lines-utf8
typical_best=$(per_byte "${best[$typical.list1]}" "$(bytes "$out/$typical.html")")
typical_median=$(per_byte "${median[$typical.list1]}" "$(bytes "$out/$typical.html")")
# Linear: the time past the program's start (a page of one link) per byte,
# against the 10 MB page's.
printf '<a href="x.jpg">\n' >"$out/tiny.html"
run tiny.list1 "${one[@]}" "$cli" list --base "$base" "$out/tiny.html"
past_start() { awk -v t="$1" -v t0="$2" -v b="$3" 'BEGIN { d = t - t0; if (d < 0) d = 0; printf "%.6g", d / b }'; }
small=page-10m-lines-utf8
small_bytes=$(bytes "$out/$small.html")
IFS=, read -r -a size_list <<<"$sizes"
for size in "${size_list[@]}"; do
    page=page-${size}m-lines-utf8
    [ -n "${best[$page.list1]:-}" ] || run "$page.list1" "${one[@]}" "$cli" list --base "$base" "$out/$page.html"
    b=$(bytes "$out/$page.html")
    row "past start per byte, one core, $page / 10 MB page" \
        "$(div "$(past_start "${best[$page.list1]}" "${best[tiny.list1]}" "$b")" \
            "$(past_start "${best[$small.list1]}" "${best[tiny.list1]}" "$small_bytes")")" \
        "$(div "$(past_start "${median[$page.list1]}" "${median[tiny.list1]}" "$b")" \
            "$(past_start "${median[$small.list1]}" "${median[tiny.list1]}" "$small_bytes")")" 1.5
done
for shape in shape-100m-hugetag shape-100m-lt shape-100m-repeat shape-case shape-case-10m shape-case-17m \
    shape-100m-notags; do
    file=$out/$shape.html
    note "timing $shape"
    run "$shape.list1" "${one[@]}" "$cli" list --base "$base" "$file"
    run "$shape.list" "$cli" list --base "$base" "$file"  # for its memory on all cores
    b=$(bytes "$file")
    row "per byte, one core, $shape / $typical" \
        "$(div "$(per_byte "${best[$shape.list1]}" "$b")" "$typical_best")" \
        "$(div "$(per_byte "${median[$shape.list1]}" "$b")" "$typical_median")" 2
done

# Links in every order, on pages and in URL lists: per byte against the
# typical page, one core and all cores.
typical_all_best=$(per_byte "${best[$typical.list]}" "$(bytes "$out/$typical.html")")
typical_all_median=$(per_byte "${median[$typical.list]}" "$(bytes "$out/$typical.html")")
IFS=, read -r -a order_counts <<<"$order_links"
for count in "${order_counts[@]}"; do
    for order in shuffled sorted reversed prefix; do
        for form in html lst; do
            key=order-$count-$order.$form
            file=$out/order-$count-$order.$form
            links=()
            [ "$form" = lst ] && links=(--links)
            note "timing $key"
            run "$key.list1" "${one[@]}" "$cli" list "${links[@]}" --base "$base" "$file"
            run "$key.list" "${all[@]}" "$cli" list "${links[@]}" --base "$base" "$file"
            b=$(bytes "$file")
            row "per byte, one core, $key / $typical" \
                "$(div "$(per_byte "${best[$key.list1]}" "$b")" "$typical_best")" \
                "$(div "$(per_byte "${median[$key.list1]}" "$b")" "$typical_median")" 1.5
            row "per byte, all cores, $key / $typical" \
                "$(div "$(per_byte "${best[$key.list]}" "$b")" "$typical_all_best")" \
                "$(div "$(per_byte "${median[$key.list]}" "$b")" "$typical_all_median")" 1.5
            # (The same bytes as the shuffled order but for the prefix order.)
            [ "$order" = sorted ] || [ "$order" = reversed ] || continue
            shuffled=order-$count-shuffled.$form
            row "one core, $key / $shuffled" "$(div "${best[$key.list1]}" "${best[$shuffled.list1]}")" \
                "$(div "${median[$key.list1]}" "${median[$shuffled.list1]}")" 1.5
            row "all cores, $key / $shuffled" "$(div "${best[$key.list]}" "${best[$shuffled.list]}")" \
                "$(div "${median[$key.list]}" "${median[$shuffled.list]}")" 1.5
        done
    done
done

# The same without --base: each page's own address is looked for first.
run "$typical.own1" "${one[@]}" "$cli" list "$out/$typical.html"
own_best=$(per_byte "${best[$typical.own1]}" "$(bytes "$out/$typical.html")")
own_median=$(per_byte "${median[$typical.own1]}" "$(bytes "$out/$typical.html")")
for shape in shape-100m-hugetag shape-100m-lt shape-100m-repeat shape-case shape-100m-notags; do
    file=$out/$shape.html
    note "timing $shape without --base"
    run "$shape.own1" "${one[@]}" "$cli" list "$file"
    b=$(bytes "$file")
    row "per byte, one core, no --base, $shape / $typical" \
        "$(div "$(per_byte "${best[$shape.own1]}" "$b")" "$own_best")" \
        "$(div "$(per_byte "${median[$shape.own1]}" "$b")" "$own_median")" 2
done

# --- 3. memory: peak resident size against the input ---
# (pages of 10 MB and more: below that the program's own few MB decide)
for key in $(printf '%s\n' "${!peak[@]}" | sort); do
    [[ $key == *.list1 || $key == *.list ]] || continue
    page=${key%.*}
    [[ $page == page-1m-* || $page == tiny ]] && continue
    cores="all cores"
    [[ $key == *.list1 ]] && cores="one core"
    # (The order files carry their ending; the ten pages count together.)
    case $page in
        *.html | *.lst) size=$(bytes "$out/$page") ;;
        ten) size=$(cat "${ten[@]}" | wc -c) ;;
        *) size=$(bytes "$out/$page.html") ;;
    esac
    row "peak memory, list, $cores, $page / input" "$(mem "$key" "$size")" - 2
done
urls=$out/urls-1000000.lst
links=$out/results/links-100m.txt
note "timing the commands that write as they go"
run extract.page "$cli" extract "$out/page-100m-lines-utf8.html"
cp "$out/results/extract.page.out" "$links"
run list.links "$cli" list --links --base "$base" "$links"
run list.urls "$cli" list --links --base "$base" "$urls"
run job "$cli" job --kind getright --folder /home/u/dl --levels 2 --name new --start 001 "$urls"
cp "$out/results/job.out" "$out/results/urls.grx"
run relist "$cli" relist "$out/results/urls.grx"
# Named by template against the same job with --levels; and renamed, every
# kind, with and without a template.
run job.levels "${one[@]}" "$cli" job --kind aria2 --folder /home/u/dl --levels 2 "$urls"
run job.template "${one[@]}" "$cli" job --kind aria2 --folder /home/u/dl --template '*host*/*dir*/*name*.*ext*' "$urls"
cp "$out/results/job.levels.out" "$out/results/urls.aria2"
for kind in getright reget iria iria6 aria2; do
    [ "$kind" = aria2 ] || "$cli" job --kind "$kind" --folder 'D:\dl' --levels 1 "$urls" >"$out/results/urls.$kind"
    run "rename.$kind" "$cli" rename --kind "$kind" --base-name p --start 1 "$out/results/urls.$kind"
done
run rename.template "$cli" rename --kind aria2 --template '*host*/*dir*/*name*.*ext*' "$out/results/urls.aria2"
run linkpage "$cli" linkpage "$urls"
run seq "$cli" seq --url 'http://h/a*/' --from 1 --to 1000 --prefix p --first 1 --last 20000 --ext jpg
row "peak memory, extract, page-100m-lines-utf8 / input" \
    "$(mem extract.page "$(bytes "$out/page-100m-lines-utf8.html")")" - 1.3
row "peak memory, list --links, its links / input" "$(mem list.links "$(bytes "$links")")" - 2
row "peak memory, list --links, URL list / input" "$(mem list.urls "$(bytes "$urls")")" - 2
row "peak memory, job, URL list / input" "$(mem job "$(bytes "$urls")")" - 1.3
row "peak memory, job --template, URL list / input" "$(mem job.template "$(bytes "$urls")")" - 1.3
row "job --template / job --levels, one core" "$(div "${best[job.template]}" "${best[job.levels]}")" \
    "$(div "${median[job.template]}" "${median[job.levels]}")" 2
for kind in getright reget iria iria6 aria2 template; do
    job_file=$out/results/urls.$kind
    [ "$kind" = template ] && job_file=$out/results/urls.aria2
    row "peak memory, rename ($kind), job file / input" "$(mem "rename.$kind" "$(bytes "$job_file")")" - 1.3
done
row "peak memory, relist, job file / input" "$(mem relist "$(bytes "$out/results/urls.grx")")" - 1.3
row "peak memory, linkpage, URL list / input" "$(mem linkpage "$(bytes "$urls")")" - 1.3
row "peak memory, seq of 20M URLs (MB)" "$(div "${peak[seq]}" 1024)" - 8 MB
seq_bytes=$(bytes "$out/results/seq.out")

echo "load after:  $(uptime)"
echo
echo "kirrow-cli targets; $runs runs each, best and median (the best decides)"
printf '%-52s %9s %9s %11s %s\n' check best median limit verdict
printf '%s\n' "${rows[@]}"
echo
echo "times in ms (best / median), one core unless marked all:"
for key in $(printf '%s\n' "${!best[@]}" | sort); do
    printf '  %-36s %9.1f %9.1f  peak %7.1f MB\n' "$key" "$(awk -v s="${best[$key]}" 'BEGIN { print s * 1000 }')" \
        "$(awk -v s="${median[$key]}" 'BEGIN { print s * 1000 }')" "$(div "${peak[$key]}" 1024)"
done
echo "(seq wrote $seq_bytes bytes)"
verdict $((fails + ${#failed[@]})) "${failed[@]}"
