# Sourced by the page benchmarks (peers.sh, targets.sh) with the build
# folder: where things are, and the timing tools of bench/tools built when
# missing or older than their source.
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
cli=$build/kirrow-cli
out=$here/out
bin=$out/bin

build_tools() {
    local cc tool
    mkdir -p "$bin"
    cc=$(command -v cc || command -v gcc || command -v clang)
    for tool in timeit floor_scan copy_scan; do
        if [ ! -x "$bin/$tool" ] || [ "$here/tools/$tool.c" -nt "$bin/$tool" ]; then
            "$cc" -O2 -Wall -o "$bin/$tool" "$here/tools/$tool.c"
        fi
    done
}

# verdict FAILS [COMMAND...]: lists the commands that failed, then the
# targets' verdict; exit status 1 when any target failed
verdict() {
    local fails=$1
    shift
    if [ $# -gt 0 ]; then
        echo
        echo "Commands that failed:"
        printf '  %s\n' "$@"
    fi
    echo
    if [ "$fails" -eq 0 ]; then
        echo "All targets PASS"
    else
        echo "$fails target(s) FAIL"
        exit 1
    fi
}
