#!/usr/bin/env bash
# kirrow's own options: --help and --version answer without a display (no
# DISPLAY, the X platform forced, so any connection attempt fails); an unknown
# option is refused with exit 2 before any window; without a display (none
# named, or one named that cannot be reached) kirrow says so and exits 2.
# Usage: window_command_line.sh KIRROW VERSION
set -u
kirrow=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
# arguments ; platform ; exit status ; first line of stdout ; text on stderr
while IFS=';' read -r args platform want_rc want_out want_err; do
  [ -z "$args" ] && continue
  read -ra argv <<<"$args"
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" XDG_RUNTIME_DIR="$work" \
    KIRROW_HOME="$work/home" "$kirrow" "${argv[@]}" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
  out=$(head -n1 "$work/out")
  ok=1
  [ "$rc" = "$want_rc" ] || ok=0
  [ "$out" = "$want_out" ] || ok=0
  if [ -n "$want_err" ]; then grep -qF -- "$want_err" "$work/err" || ok=0; else [ -s "$work/err" ] && ok=0; fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL kirrow $args: exit $rc (want $want_rc), stdout '$out' (want '$want_out')"
    cat "$work/err"
  fi
done <<ROWS
--version;xcb;0;kirrow $version;
-V;xcb;0;kirrow $version;
--help;xcb;0;usage: kirrow [options] [--] [FILE...];
-h;xcb;0;usage: kirrow [options] [--] [FILE...];
page.html --version;xcb;0;kirrow $version;
--frobnicate;offscreen;2;;kirrow: unknown option --frobnicate
-x page.html;offscreen;2;;kirrow: unknown option -x
-style fusion --frob;offscreen;2;;kirrow: unknown option --frob
page.html;;2;;kirrow: no display: start it in a desktop session, or use kirrow-cli
--;xcb;2;;kirrow: no display: start it in a desktop session, or use kirrow-cli
-platform xcb page.html;;2;;kirrow: no display: start it in a desktop session, or use kirrow-cli
-display :919 page.html;;2;;kirrow: no display: start it in a desktop session, or use kirrow-cli
ROWS
[ -e "$work/home/kirrow.ini" ] && { echo "FAIL: an answer wrote settings"; failed=$((failed + 1)); }
echo "$passed passed, $failed failed"
[ $failed = 0 ]
