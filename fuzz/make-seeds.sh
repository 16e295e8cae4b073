#!/usr/bin/env bash
# Writes the seed corpora corpus/<target>/ from the test fixtures and a few
# samples of the unit tests. Run again after adding fixtures; commit the result.
# Each seed starts with the flag byte its target reads (see the target's header).
set -euo pipefail
cd "$(dirname "$0")"
cases=../tests/cli/cases

seed() {  # target name flag-byte-octal file-or-text...
  local target=$1 name=$2 flags=$3
  shift 3
  mkdir -p "corpus/$target"
  { [ -n "$flags" ] && printf "\\$flags"; cat "$@"; } >"corpus/$target/$name"
}
text() { printf '%b' "$1" >"$tmp"; echo "$tmp"; }
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT

# Pages of the kirrow-cli cases, with and without src=, in both code pages.
for f in "$cases"/*/page.* "$cases"/*/stdin; do
  [ -s "$f" ] || continue
  name=$(basename "$(dirname "$f")")
  seed extract "$name" 000 "$f"
  seed extract "$name-src" 001 "$f"
  seed extract "$name-utf8" 200 "$f"
  seed line_list "$name" "" "$f"
  seed code_page "$name" "" "$f"
done
i=0
for sample in '<a href="x.html">Link</a>' '<A HREF = "x.html">' '<a href=x.html target=_blank>' \
  "<a href='x.html>" '<link hreflang="en">' '<a title="a>b" href="x.html">' '<a\r\nhref="y.html">' \
  '<a\n title=t\n href="z.html">' '<img src="a.gif" href="b.html">' \
  '<a href="a.cgi?x=1&amp;y=2&#47;&#x41;&lt;&gt;&quot;&apos;">' '<a href="a&b&#1;&#x7F;&copy;&#65">' \
  '<a href=a>\0<a href=b>' '<a \x83href=x.jpg>' '<a title=\x81\n>b href=c>' 'x"> <a href="y.html'; do
  i=$((i + 1))
  seed extract "sample-$i" 001 "$(text "$sample")"
done

# Listing: base, only extension, also extension, then the links.
list_seed() {  # name flags base only also links
  seed listing "$1" "$2" "$(text "$3\n$4\n$5\n$6")"
}
list_seed default 000 'http://srv.example/p/index.html' '' '' 'b.jpg\n../up.JPEG\n/root.jpg\nx.gif\nC.jpg\nhttps://cdn.example/d.jpg\n./b.jpg'
list_seed htm-gif 003 'http://srv.example/pics.gif/sub/' '' '' 'x\ny.png\na.htm\nb.html\nc.jpg'
list_seed only 004 'http://h/' 'PNG' '' 'a.png\nB.PNG\nc.jpg\na.png?x=1\na.png#top'
list_seed also 010 'http://h/a/b/' '' 'zip' '../x.zip\n../../y.ZIP\n/z.zip\n//cdn.example/w.zip'
list_seed all 020 'http://srv.example/a/' '' '' '../x\nhttp://srv.example/\nhttp://host/dir/\nBBLhGdTS.jpg\ny'
list_seed no-relative 060 'http://h/a/b/c.html' '' '' '../../x.jpg\n/../y.jpg\n./z.jpg'
list_seed no-scheme 020 'srv.example/a/b' '' '' '../x.jpg\n../../../y.jpg'
list_seed bad-escape 000 'http://h/%zz/' '' '' 'a.jpg'
list_seed escapes 220 'http://h/a%20b/%2F/' '' '' 'x%41.jpg\n..\n%2e%2e/y.jpg'
list_seed cp932 020 'http://h/\x95\x5c/' '' '' '\x95\x5c.jpg\n\x83\x5c/../x.jpg'

# URL pieces.
i=0
for sample in 'http://host/a%20b/c/photo.jpg' 'http://srv.example/' 'http://host/a+b/%41' \
  'http://host/100%' '%zz' 'a%%b' '\\\\srv\\x/y\r\nz' 'http://h/%2F/..//x' 'http://h/a\0/b' '%4' '%'; do
  i=$((i + 1))
  seed url_fields "sample-$i" "" "$(text "$sample")"
done

# Search: flag byte, needle line, text.
i=0
for sample in 'href\n<A HREF=x>' '\\\\\n\x95\x5c\x5c' 'src=\n<img SRC=a.gif>' '/\na/b/c' \
  '.jpg\nhttp://h/x.JPG?y' '\x81\x40\n\x81\x81\x40' 'X\naXbXc'; do
  i=$((i + 1))
  seed text_search "sample-$i" 000 "$(text "$sample")"
  seed text_search "sample-$i-utf8" 200 "$(text "$sample")"
done

# Line list texts.
i=0
for sample in '' 'a\r\nb' 'a\n\rb' 'a\0b' '"x y",z' 'a,,b,' '"a"b,c\r\nd' 'a\x1Ab\r\nc' 'a\nb\r\n'; do
  i=$((i + 1))
  seed line_list "sample-$i" "" "$(text "$sample")"
done

# Code pages.
i=0
for sample in '\xEF\xBB\xBFa' '\x82\xa0\x82\xa2' '\xe3\x81\x82' '\x81' '\xed\x40\xfa\x5c' '\xff\xfe'; do
  i=$((i + 1))
  seed code_page "sample-$i" "" "$(text "$sample")"
done

# Job writer: flag byte (kind, naming, level only, number first, UTF-8),
# folder, base name, start number, level count (length mod 4), then URLs.
i=0
for f in "$cases"/job-*/urls.lst; do
  i=$((i + 1))
  for kind in 0 1 2 3 4; do
    printf "\\$(printf '%03o' $((kind | 8)))" >"$tmp"
    printf 'D:\\dl\\\npic\n01\nxx\n' >>"$tmp"
    cat "$f" >>"$tmp"
    mkdir -p corpus/job_writer && cp "$tmp" "corpus/job_writer/urls-$i-kind-$kind"
  done
  seed job_writer "urls-$i-default" 000 "$(text '/home/dl/\n\n\n\n')" "$f"
  seed job_writer "urls-$i-added" 120 "$(text '/home/dl/sub/\nx\n7\nx\n')" "$f"
done

# Re-listing and renaming: flag byte (kind 0-3, 4 aria2, number first), base name,
# start number, then the job text (the worked jobs and the rename fixtures).
kind_of() { case $1 in *aria2*) echo 4 ;; *getright*|*.grx) echo 0 ;; *reget*|*.wrg) echo 1 ;; *iria6*) echo 3 ;; *) echo 2 ;; esac; }
for f in "$cases"/rename-*/job.* "$cases"/re*-aria2/jobs.txt "$cases"/relist-*/job.* "$cases"/relist-*/page.url "$cases"/job-worked-*/stdout; do
  name=$(basename "$(dirname "$f")")
  kind=$(kind_of "$name-$(basename "$f")")
  printf "\\$(printf '%03o' "$kind")" >"$tmp"
  printf 'new\n1\n' >>"$tmp"
  cat "$f" >>"$tmp"
  mkdir -p corpus/job_reader && cp "$tmp" "corpus/job_reader/$name"
done

# Numbered URLs: flag byte (pad), url, from, to, prefix, first, last, suffix, ext.
seed seq_names worked 001 "$(text 'http://host/gal*/\n01\n02\npic\n1\n3\n\njpg')"
seed seq_names padded 001 "$(text 'http://host/my%%20dir/pic012.jpg\n\n\npic\n8\n10\n_s\n.png')"
seed seq_names no-pad 000 "$(text 'http://host/img/\n\n\n\n9\n10\n\njpg')"
seed seq_names two-asterisks 001 "$(text 'http://host/*/*/\n1\n2\n\n1\n2\n\njpg')"
seed seq_names bad-number 001 "$(text 'http://host/\n\n\n\n1\n1z\n\njpg')"
seed seq_names big-range 001 "$(text 'http://host/*/\n-2147483648\n2147483647\n\n1\n2\n\njpg')"

# Link page: flag byte (whole URL), then the lines.
for f in "$cases"/linkpage-*/urls.lst "$cases"/linkpage-*/notes.txt; do
  name=$(basename "$(dirname "$f")")
  seed link_page "$name" 000 "$f"
  seed link_page "$name-full" 001 "$f"
done
seed link_page markup 001 "$(text 'see http://h/a<b>"c"&d.jpg\nftp://h/\nhttp\nno link')"

# Ini files: flag byte (bool to write, save to a file, UTF-8 value), section,
# key, value and integer to write, then the file.
ini_seed() {  # name flags section key value number file
  seed ini "$1" "$2" "$(text "$3\n$4\n$5\n$6\n$7")"
}
ini_seed first-start 001 Folder Current '/home/u/' 5 \
  '[Dialog]\r\n1=1\r\n2=1\r\n[Form]\r\nTop=10\r\nLeft=20\r\nWidth=649\r\nHeight=480\r\n[Log]\r\nOnOff=1\r\n[ClipBord]\r\nCheck=1\r\n[Folder]\r\nCurrent=/home/u/\r\nToMove=\r\nAutoFolder=\r\n[Zedu6z]\r\nCheck=0\r\n[File]\r\nOpeMord=0\r\n'
ini_seed empty 000 Log OnOff '' 0 ''
ini_seed loose-names 100 FOLDER quoted ' keep me ' -3 \
  '; a comment\r\n[ folder ]\n  current = /home/x/ \rQuoted='"'"' keep me '"'"'\r\n[Other]\r\ncurrent=no\r\n'
ini_seed bom 000 Log OnOff x 0x1F '\xEF\xBB\xBF[Log]\r\nOnOff=0\r\n'
ini_seed sjis-utf8 200 F utf8 '/d/\xe6\x97\xa5\xe6\x9c\xac/' 12a \
  '[F]\r\nsjis=/d/\x93\xfa\x96\x7b/\r\nutf8=/d/\xe6\x97\xa5\xe6\x9c\xac/\r\n'
ini_seed sjis-value 000 Folder ToMove '/d/\x93\xfa\x96\x7b/' 99999999999 '[Folder]\r\nToMove=/old/\r\n'
ini_seed half-width 000 Folder Current '/\xc3\xa9/' 1 ''
ini_seed quotes 000 Folder Current '"/q/"' 0X10 '[Folder]\r\nCurrent="/old/"\r\n'
ini_seed garbage 000 File OpeMord '' yes \
  '[File]\r\nOpeMord=1e3\r\n[Form]\r\nWidth=0x\r\nHeight=--1\r\nTop=\x81\r\n[Dialog]\r\n1=\r\n2=0x1g\r\n'
ini_seed truncated 100 Folder Current '/a/' 1 '[Dialog]\r\n1=0\r\n[Fo'
ini_seed truncated-key 000 Form Top '' 1 '[Form]\r\nWid'
ini_seed truncated-sjis 000 Folder Current '' 1 '[Folder]\r\nCurrent=/\x93\xfa\x96'
ini_seed sections-twice 001 Form Left '' 4 '[Form]\r\nTop=1\r\n[Log]\r\nOnOff=0\r\n[form]\r\nLeft=2\r\n'
ini_seed no-close 000 Form Top '' 4 '[Form\r\nTop=1\r\n[]\r\nx=2\r\n=3\r\n'
ini_seed nul 000 Log OnOff 'a\0b' 1 '[Log]\r\nOn\0Off=1\r\n'
printf '\001Folder\nCurrent\n' >"$tmp"
head -c 1100 /dev/zero | tr '\0' 'a' >>"$tmp"
printf '\n1\n[Folder]\r\nCurrent=' >>"$tmp"
head -c 1100 /dev/zero | tr '\0' 'b' >>"$tmp"
printf '\r\n' >>"$tmp"
cp "$tmp" corpus/ini/long-values

# Control files: flag byte (line end written, none after the last), then
# the text, read as a control file and as five values to write.
ctr_seed() { seed control_file "$1" "$2" "$(text "$3")"; }
ctr_seed full 000 'false\r\n/srv/ctl\r\n TRUE \r\n2\r\n/srv/old/\r\n'
ctr_seed false-capital 001 'False\r\n/a\r\ntrue\r\n0\r\n\r\n'
ctr_seed empty-line-1 002 '\r\n/a\r\n\r\n1\r\n\r\n'
ctr_seed line-5-empty 004 'true\n\nfalse\n2\n\n'
ctr_seed three-lines 000 'false\r/b\rtrue\r'
ctr_seed four-lines 001 'x\n/c\nno\n1\n'
ctr_seed two-lines 000 'false\n/d\n'
ctr_seed one-line 000 'false'
ctr_seed empty 000 ''
ctr_seed not-a-number 000 'a\n/e\ntrue\ntwo\n\n'
ctr_seed hex-line-4 000 'a\n/e\ntrue\n0x2\n\n'
ctr_seed sjis-folder 000 'a\n/\x93\xfa\x96\x7b\n\n0\n\n'
ctr_seed nul 000 'false\n/x\0y\ntrue\n1\n\n'
ctr_seed six-lines 000 'a\nb\nc\n1\ne\nf\n'

# Naming templates: flag byte (bit 0: "\" folders, bit 7: UTF-8), the
# template, the start number, then the URL lines.
tpl_urls='http://host/a/b/p1.jpg\nhttp://host/a/b/P1.JPG\nhttp://ho%3Ast/%2E%2E/c%5Cd.jpg\nhttp://host/a%95/x.jpg\nhttp://host/a/..\nhttp://host/a/\nhttp://host\n'
tpl_seed() { seed name_template "$1" "$2" "$(text "$3\n$4\n$tpl_urls")"; }
tpl_seed tokens 000 '*host*/*dir*/*name*-*num*.*ext*' '007'
tpl_seed windows 001 '*date*\\*name*.*ext*' ''
tpl_seed collide 000 'same.*ext*' ''
tpl_seed dots 001 '../.././*name*' ''
tpl_seed empty-name 000 'sub/' ''
tpl_seed unknown 000 '*nam*.jpg' ''
tpl_seed open 000 'a*name' ''
tpl_seed empty 000 '' ''
tpl_seed bad-start 000 '*num*' '1a'
tpl_seed sjis-level 001 '\x95\x5c*name*/x\x95' '1'
tpl_seed lone-lead 001 '*dir*/*name*' ''
tpl_seed utf8 200 '\xe6\x97\xa5/*name*' '9'
# The seeds of srcset, page_address, link_filters and url_pattern are written
# by hand in their corpus folders (see each target's header for the layout).
