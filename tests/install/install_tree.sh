#!/usr/bin/env bash
# Installs the build into a temporary prefix, kirrow-cli's part alone and then
# the whole, and checks the files that land and that the installed programs run.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR VERSION WINDOW(ON|OFF)
set -u
build=$(realpath "$1")
source=$(realpath "$2")
version=$3
window=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
Fail() {
  echo "FAIL: $*"
  failed=$((failed + 1))
}

cli_files="bin/kirrow-cli
share/bash-completion/completions/kirrow-cli
share/fish/vendor_completions.d/kirrow-cli.fish
share/man/man1/kirrow-cli.1.gz
share/zsh/site-functions/_kirrow-cli"
window_files="bin/kirrow
share/applications/kirrow.desktop
share/icons/hicolor/scalable/apps/kirrow.svg
share/man/man1/kirrow.1.gz
share/metainfo/org.kirrow.kirrow.metainfo.xml"

# The files under PREFIX, sorted, against the expected list.
Expect() {  # prefix, what, files
  local got want
  got=$(cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort)
  want=$(sort <<<"$3")
  [ "$got" = "$want" ] || Fail "$2 installs$(diff <(echo "$want") <(echo "$got") | sed -n 's/^[<>]/ &/p' | paste -sd' ')"
}

cmake --install "$build" --prefix "$work/cli" --component cli >/dev/null || Fail "cmake --install --component cli"
Expect "$work/cli" "kirrow-cli's part" "$cli_files"

cmake --install "$build" --prefix "$work/all" >/dev/null || Fail "cmake --install"
all=$cli_files
[ "$window" = ON ] && all=$(printf '%s\n%s' "$cli_files" "$window_files")
Expect "$work/all" "the build" "$all"

# The installed programs run from their prefix, without the build tree.
want=$("$build/kirrow-cli" list --lf --base http://srv.example/gallery/ "$source/examples/gallery.html")
got=$(cd / && "$work/cli/bin/kirrow-cli" list --lf --base http://srv.example/gallery/ "$source/examples/gallery.html")
[ -n "$got" ] && [ "$got" = "$want" ] || Fail "installed kirrow-cli list gave '$got'"
for program in "$work"/all/bin/*; do
  if readelf -d "$program" | grep -qE 'RPATH|RUNPATH'; then Fail "$(basename "$program") keeps a run path"; fi
done
if [ "$window" = ON ]; then
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/all/bin/kirrow" --version)
  [ "$got" = "kirrow $version" ] || Fail "installed kirrow --version gave '$got'"
fi
if command -v man >/dev/null; then
  for page in "$work"/all/share/man/man1/*.1.gz; do
    name=$(basename "$page" .1.gz)
    man -l "$page" 2>/dev/null | grep -q "Kirrow $version" || Fail "man -l $name.1.gz does not show Kirrow $version"
  done
fi
[ $failed = 0 ] && echo "installed tree as expected"
exit $((failed > 0))
