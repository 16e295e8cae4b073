#!/usr/bin/env bash
# Reads a built kirrow .deb back with dpkg-deb: its control fields, the files
# it holds with their modes and owners, its copyright and changelog, the
# programs inside it hardened and running; and lintian's tags: no error or
# warning but those about the maintainer's address (a setting the packager
# fills), every other tag listed.
# Usage: deb_test.sh KIRROW.deb
set -u
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
Check() {  # what, condition...
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)) && echo "FAIL: $what"; fi
}
Field() { dpkg-deb --field "$deb" "$1"; }
Has() { grep -qE -- "$2" <<<"$1"; }

version=$(Field Version)
Check "Package is kirrow" [ "$(Field Package)" = kirrow ]
Check "Version $version is UPSTREAM-1" Has "$version" '^[0-9]+(\.[0-9]+)+-1$'
Check "Architecture is this machine's" [ "$(Field Architecture)" = "$(dpkg --print-architecture)" ]
Check "Maintainer names an address" Has "$(Field Maintainer)" '^[^<>]+ <[^<>@]+@[^<>]+>$'
Check "Section and Priority" [ "$(Field Section)/$(Field Priority)" = net/optional ]
Check "Description has a summary and a body" [ "$(Field Description | wc -l)" -ge 3 ]
Check "Installed-Size is given" Has "$(Field Installed-Size)" '^[0-9]+$'
depends=$(Field Depends)
# From the libraries linked (dpkg-shlibdeps), with versions; and those loaded at
# run time: libcurl and the SVG plugin.
for lib in libc6 libstdc\\+\\+6 'libicu[0-9]+' libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libcurl4; do
  Check "Depends names $lib" Has "$depends" "(^|, )$lib( \\(|,|$)"
done
Check "Depends carries versions" Has "$depends" 'libc6 \(>= [0-9.]+\)'
Check "Depends carries libcurl's version" Has "$depends" 'libcurl4 \(>= 7\.68\.0\)'
Check "Recommends names aria2" Has "$(Field Recommends)" '(^|, )aria2(,|$)'

contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$contents" | sed 's|^\./||' | sort)
want="usr/bin/kirrow
usr/bin/kirrow-cli
usr/share/applications/kirrow.desktop
usr/share/bash-completion/completions/kirrow-cli
usr/share/doc/kirrow/changelog.Debian.gz
usr/share/doc/kirrow/copyright
usr/share/fish/vendor_completions.d/kirrow-cli.fish
usr/share/icons/hicolor/scalable/apps/kirrow.svg
usr/share/lintian/overrides/kirrow
usr/share/man/man1/kirrow-cli.1.gz
usr/share/man/man1/kirrow.1.gz
usr/share/metainfo/org.kirrow.kirrow.metainfo.xml
usr/share/zsh/vendor-completions/_kirrow-cli"
Check "the files are exactly the install's: $(diff <(echo "$want") <(echo "$files") | grep '^[<>]' | paste -sd' ')" \
  [ "$files" = "$want" ]
Check "every entry belongs to root" [ -z "$(awk '$2 != "root/root"' <<<"$contents")" ]
Check "the programs are 0755" [ "$(awk '$1 !~ /^d/ && $6 ~ /^\.\/usr\/bin\// {print $1}' <<<"$contents" | sort -u)" = -rwxr-xr-x ]
Check "the other files are 0644" \
  [ "$(awk '$1 !~ /^d/ && $6 !~ /^\.\/usr\/bin\// {print $1}' <<<"$contents" | sort -u)" = -rw-r--r-- ]
Check "md5sums cover every file" [ "$(dpkg-deb --info "$deb" md5sums | wc -l)" = "$(wc -l <<<"$files")" ]

# The programs inside, unpacked: stripped, without run paths, and running.
dpkg-deb --extract "$deb" "$work/root"
upstream=${version%-*}
for program in kirrow kirrow-cli; do
  path=$work/root/usr/bin/$program
  Check "$program is stripped" [ -z "$(readelf -S "$path" | grep -F .debug_info)" ]
  Check "$program has no run path" [ -z "$(readelf -d "$path" | grep -E 'RPATH|RUNPATH')" ]
done
got=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$work/root/usr/bin/kirrow" --version)
Check "kirrow --version says kirrow $upstream (got '$got')" [ "$got" = "kirrow $upstream" ]
got=$(printf '<a href="p/a.jpg">a</a>\n' | "$work/root/usr/bin/kirrow-cli" list --lf --base http://srv.example/)
Check "kirrow-cli list works (got '$got')" [ "$got" = http://srv.example/p/a.jpg ]
doc=$work/root/usr/share/doc/kirrow
Check "the copyright file is in the machine-readable format" \
  [ "$(head -n1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]
Check "the copyright file gives the MIT licence" Has "$(cat "$doc/copyright")" '^License: MIT$'
Check "the changelog's entry is $version's" Has "$(zcat "$doc/changelog.Debian.gz" | head -n1)" "^kirrow \($version\) "
for program in kirrow kirrow-cli; do
  path=$work/root/usr/bin/$program
  dynamic=$(readelf -d "$path")
  Check "$program binds at start (now)" Has "$dynamic" 'BIND_NOW|FLAGS.*NOW'
  Check "$program is position-independent" Has "$dynamic" 'FLAGS_1.*PIE'
  Check "$program has read-only relocations" Has "$(readelf -lW "$path")" 'GNU_RELRO'
  symbols=$(readelf --dyn-syms -W "$path")
  Check "$program protects its stack" Has "$symbols" '__stack_chk_fail'
  Check "$program calls fortified functions" Has "$symbols" '__[a-z]+_chk'
done
Check "the man page is kirrow $upstream's" Has "$(zcat "$work/root/usr/share/man/man1/kirrow-cli.1.gz")" "\"Kirrow $upstream\""

# lintian: errors and warnings fail, but for the maintainer's address.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --display-info --show-overrides "$deb" >"$work/lintian" 2>&1
  address_tags='maintainer-address-malformed|maintainer-address-is-on-localhost|bogus-mail-host|bogus-mail-host-in-debian-changelog|mail-address-looks-weird|maintainer-name-missing'
  bad=$(grep -E '^[EW]: ' "$work/lintian" | grep -vE " ($address_tags)( |$)")
  Check "lintian reports no error or warning but the address's: $bad" [ -z "$bad" ]
  echo "lintian's tags:"
  grep -E "^[A-Z]: " "$work/lintian" | sed "s/^/  /"
else
  Check "lintian is installed" false
fi

echo "$(basename "$deb"): $passed passed, $failed failed"
[ $failed = 0 ]
