#!/usr/bin/env bash
# Times the whole listing job of kirrow-cli on generated pages against peer
# link listers and a floor scan, and checks the speed and memory targets.
#
# usage: bench/peers.sh BUILD_DIR
# Environment:
#   BENCH_SIZES      page sizes in MB (default 10,100)
#   BENCH_URL_LINES  lines of the URL list for job and relist (default 1000000)
#   BENCH_RUNS       runs of kirrow-cli and of the floor; the best counts (default 3)
#   BENCH_PEER_RUNS  runs of each peer (default 1)
#   BENCH_PEERS      peers to run (default lxml,hxwls,htmlparser2; empty for none)
#   BENCH_ORDER_LINKS  link counts of the pages of numbered links in every order
#                    (sorted, reversed, shuffled, under a long shared head;
#                    default 1000000; empty for none)
# The floor reads the page in 1 MiB blocks and scans it for "<"; "copy-scan",
# the old floor, copies the page into fresh memory first.
# Exit status 1 when a target fails.
set -euo pipefail

# shellcheck source=bench/common.sh
. "$(dirname "$0")/common.sh" "${1:-build}"
sizes=${BENCH_SIZES:-10,100}
url_lines=${BENCH_URL_LINES:-1000000}
runs=${BENCH_RUNS:-3}
peer_runs=${BENCH_PEER_RUNS:-1}
peers=${BENCH_PEERS-lxml,hxwls,htmlparser2}
order_links=${BENCH_ORDER_LINKS-1000000}
base="https://www.example.com/gallery/2024/index.html"
python=/usr/bin/python3  # Debian's, where python3-lxml lives

[ -x "$cli" ] || { echo "peers.sh: $cli not found; build first" >&2; exit 2; }
mkdir -p "$out/results" "$bin"

note() { echo "peers.sh: $*" >&2; }
has_peer() { [[ ",$peers," == *",$1,"* ]]; }

apt_install() {
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    note "installing $*"
    export DEBIAN_FRONTEND=noninteractive
    { $sudo apt-get install -y -qq --no-install-recommends "$@" ||
        { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "$@"; }; } >/dev/null
}

if [ ! -x /usr/bin/time ]; then
    apt_install time || { note "/usr/bin/time unavailable"; exit 2; }
fi

# --- peers: installed when missing, skipped with a note when that fails ---
if has_peer lxml && ! "$python" -c 'import lxml.html' 2>/dev/null; then
    apt_install python3-lxml || true
    "$python" -c 'import lxml.html' 2>/dev/null || { note "python3-lxml unavailable: skipped"; peers=${peers//lxml/}; }
fi
if has_peer hxwls && ! command -v hxwls >/dev/null; then
    apt_install html-xml-utils || true
    command -v hxwls >/dev/null || { note "hxwls unavailable: skipped"; peers=${peers//hxwls/}; }
fi
if has_peer htmlparser2; then
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        apt_install nodejs npm || true
    fi
    if command -v npm >/dev/null && [ ! -d "$here/peers/node_modules/htmlparser2" ]; then
        (cd "$here/peers" && npm ci --no-audit --no-fund --silent) || true
    fi
    if ! command -v node >/dev/null || [ ! -d "$here/peers/node_modules/htmlparser2" ]; then
        note "htmlparser2 unavailable: skipped"
        peers=${peers//htmlparser2/}
    fi
fi

# --- tools and pages ---
build_tools
note "generating pages in $out (kept between runs)"
python3 "$here/gen_pages.py" "$out" --sizes "$sizes" --url-lines "$url_lines" --order-links "$order_links" >/dev/null

# --- timing ---
declare -A secs   # secs[page:tool]
declare -A urls   # urls[page:tool]
declare -A rss    # rss[page] in KB
fails=0
failed_tools=()

# time_job PAGE TOOL RUNS COMMAND...: the best wall time, the result's line count
time_job() {
    local page=$1 tool=$2 n=$3
    shift 3
    local result="$out/results/$page.$tool.txt"
    local best median status
    read -r best median status _ < <("$bin/timeit" "$n" "$result" "$@")
    if [ "$status" -ne 0 ]; then
        failed_tools+=("$tool on $page: exit $status: $(head -c 200 "$result.err")")
    fi
    secs[$page:$tool]=$best
    urls[$page:$tool]=$(grep -c '' "$result" || true)
}

IFS=, read -r -a size_list <<<"$sizes"
pages=()
for size in "${size_list[@]}"; do
    for enc in utf8 cp932; do
        for shape in lines one; do
            pages+=("page-${size}m-$shape-$enc")
        done
    done
done
IFS=, read -r -a order_counts <<<"$order_links"
for count in "${order_counts[@]}"; do
    for order in sorted reversed shuffled prefix; do
        pages+=("order-$count-$order")
    done
done

for page in "${pages[@]}"; do
    file="$out/$page.html"
    note "timing $page"
    time_job "$page" floor "$runs" "$bin/floor_scan" "$file"
    time_job "$page" copy-scan "$runs" "$bin/copy_scan" "$file"
    time_job "$page" kirrow-cli "$runs" "$cli" list --base "$base" "$file"
    /usr/bin/time -f %M -o "$out/results/$page.rss" "$cli" list --base "$base" "$file" >/dev/null
    rss[$page]=$(tail -n 1 "$out/results/$page.rss")
    if has_peer lxml; then
        time_job "$page" lxml "$peer_runs" sh -c \
            "'$python' '$here/peers/links_lxml.py' '$base' '$file' | LC_ALL=C sort -u"
    fi
    if has_peer hxwls; then
        time_job "$page" hxwls "$peer_runs" sh -c \
            "hxwls -l -b '$base' '$file' 2>/dev/null | awk -F '\t' '\$1 != \"img\" && \$1 != \"script\" && tolower(\$3) ~ /\\.jpe?g/ { print \$3 }' | LC_ALL=C sort -u"
    fi
    if has_peer htmlparser2; then
        time_job "$page" htmlparser2 "$peer_runs" sh -c \
            "node '$here/peers/links.js' '$base' '$file' | LC_ALL=C sort -u"
    fi
done

# --- report ---
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }
le() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; }
# check LABEL VALUE LIMIT: one line of the target list
check() {
    local v=PASS
    le "$2" "$3" || { v=FAIL; fails=$((fails + 1)); }
    printf '  %-48s %7sx (limit %sx)  %s\n' "$1" "$2" "$3" "$v"
}

echo
echo "Listing job (extraction, .jpg/.jpeg filter, resolution, sort, de-duplication); best of $runs for kirrow-cli and the floor, of $peer_runs for peers"
printf '%-22s %-12s %10s %9s %10s %8s %s\n' page tool ms x_floor x_kirrow urls peak_rss
for page in "${pages[@]}"; do
    for tool in floor copy-scan kirrow-cli lxml hxwls htmlparser2; do
        [ -n "${secs[$page:$tool]:-}" ] || continue
        extra=""
        [ "$tool" = kirrow-cli ] && extra="$(awk -v k="${rss[$page]}" 'BEGIN { printf "%.1f MB", k / 1024 }')"
        count=${urls[$page:$tool]}
        [[ $tool == floor || $tool == copy-scan ]] && count="-"
        printf '%-22s %-12s %10s %9s %10s %8s %s\n' "$page" "$tool" "$(ms "${secs[$page:$tool]}")" \
            "$(ratio "${secs[$page:$tool]}" "${secs[$page:floor]}")" \
            "$(ratio "${secs[$page:$tool]}" "${secs[$page:kirrow-cli]}")" "$count" "$extra"
    done
done

echo
echo "Targets"
for page in "${pages[@]}"; do
    [[ $page == page-* ]] || continue
    r=$(ratio "${secs[$page:kirrow-cli]}" "${secs[$page:floor]}")
    check "$page: whole job (all cores) / floor" "$r" 2.5
done
# Order does not matter: each order per byte against the typical page.
typical=page-100m-lines-utf8
[ -n "${secs[$typical:kirrow-cli]:-}" ] || typical=${pages[0]}
for page in "${pages[@]}"; do
    [[ $page == order-* ]] || continue
    r=$(awk -v t="${secs[$page:kirrow-cli]}" -v b="$(stat -c %s "$out/$page.html")" \
        -v t0="${secs[$typical:kirrow-cli]}" -v b0="$(stat -c %s "$out/$typical.html")" \
        'BEGIN { printf "%.2f", (t / b) / (t0 / b0) }')
    check "$page: per byte / $typical" "$r" 1.5
done
for page in "${pages[@]}"; do
    [[ $page == page-10m-* ]] || continue
    big=${page/page-10m-/page-100m-}
    [ -n "${secs[$big:kirrow-cli]:-}" ] || continue
    r=$(ratio "${secs[$big:kirrow-cli]}" "${secs[$page:kirrow-cli]}")
    check "${big#page-} / ${page#page-}" "$r" 11
done
for page in "${pages[@]}"; do
    bytes=$(stat -c %s "$out/$page.html")
    r=$(awk -v k="${rss[$page]}" -v b="$bytes" 'BEGIN { printf "%.2f", k * 1024 / b }')
    check "$page: peak memory / input size" "$r" 2
done

# --- job files on the URL list ---
if [ "$url_lines" -gt 0 ]; then
    echo
    list="$out/urls-$url_lines.lst"
    largest=""
    for page in "${pages[@]}"; do
        [[ $page == page-100m-lines-utf8 ]] && largest=$page
    done
    if "$cli" job --help >/dev/null 2>&1; then
        time_job urls job-getright "$runs" "$cli" job --kind getright --folder /home/u/dl "$list"
        cp "$out/results/urls.job-getright.txt" "$out/results/urls.grx"
        echo "job --kind getright on $url_lines URLs: $(ms "${secs[urls:job-getright]}") ms, ${urls[urls:job-getright]} lines"
        if "$cli" relist --help >/dev/null 2>&1; then
            time_job urls relist "$runs" "$cli" relist "$out/results/urls.grx"
            echo "relist of that job file: $(ms "${secs[urls:relist]}") ms, ${urls[urls:relist]} lines"
        else
            echo "relist: not in this kirrow-cli yet, skipped"
        fi
        if [ -n "$largest" ]; then
            for tool in job-getright relist; do
                [ -n "${secs[urls:$tool]:-}" ] || continue
                r=$(ratio "${secs[urls:$tool]}" "${secs[$largest:kirrow-cli]}")
                check "$tool / listing of ${largest#page-}" "$r" 1
            done
        fi
    else
        echo "job and relist: not in this kirrow-cli yet, skipped"
    fi
fi

verdict "$fails" "${failed_tools[@]}"
