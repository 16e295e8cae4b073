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
    for tool in timeit floor_scan; do
        if [ ! -x "$bin/$tool" ] || [ "$here/tools/$tool.c" -nt "$bin/$tool" ]; then
            "$cc" -O2 -Wall -o "$bin/$tool" "$here/tools/$tool.c"
        fi
    done
}
