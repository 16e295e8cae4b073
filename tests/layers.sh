#!/usr/bin/env bash
# Arrows run one way: a library includes only its own headers and those of
# the libraries below it. Fails with every include that points upwards.
# usage: layers.sh SRC_DIR
set -euo pipefail
src=$1

# folder: the include prefixes it may use (its own first).
allowed=(
  "core/text:text"
  "core/convert:convert text"
  "net:net text convert"
  "aria2:aria2 net text convert"
  "rules:rules text convert"
  "language:language text"
  "platform:platform rules text convert"
  "dialogs:dialogs platform language rules text convert"
  "window:window dialogs platform language rules net aria2 text convert"
  "cli:cli net aria2 text convert"
)

status=0
for entry in "${allowed[@]}"; do
  folder=${entry%%:*}
  read -r -a prefixes <<<"${entry#*:}"
  [ -d "$src/$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    prefix=$(sed -E 's/.*#include "([a-z0-9_]+)\/.*/\1/' <<<"$line")
    ok=0
    for p in "${prefixes[@]}"; do [ "$p" = "$prefix" ] && ok=1; done
    if [ $ok -eq 0 ]; then
      echo "layers: ${line#$src/} includes a header of $prefix/, which $folder/ may not use" >&2
      status=1
    fi
  done < <(grep -rnE '^\s*#\s*include "[a-z0-9_]+/' "$src/$folder" --include='*.h' --include='*.cpp' || true)
done
# Every library folder must be in the table above.
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [ "$name" = core ] && continue
  printf '%s\n' "${allowed[@]}" | grep -q "^$name:" || { echo "layers: src/$name is not in the layer table" >&2; status=1; }
done
exit $status
