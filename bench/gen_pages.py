#!/usr/bin/env python3
"""Generates the benchmark pages and the URL list, the same bytes on every run.

Pages: every size in --sizes (MB of 1,000,000 bytes), two shapes (many lines,
one line) and two code pages (CP932, UTF-8), with Japanese text and about one
href link per 120 bytes: relative, "../", root-relative, scheme-relative and
absolute links to .jpg/.jpeg/.png/.html and others, some duplicates, double-,
single- and unquoted attributes, entities, tags broken across lines.

The URL list: --url-lines lines, one absolute .jpg URL a line, CR LF.

Link orders (--order-links, counts of links): a page of numbered pictures,
one `<a href="img/p0000001.jpg">` a line, with the links sorted, reversed,
shuffled, or sorted under a shared head of 100+ bytes ("prefix"); and the
same links as a URL list (absolute, CR LF).

Odd shapes (--shape-sizes, MB): one tag the size of the page ("hugetag"), a
page of "<" only ("lt"), every link the same ("repeat"), links that differ
only in letter case ("case", 2^20 of them, whatever the size), CP932 text
without a tag ("notags").

usage: gen_pages.py OUTDIR [--sizes 10,100] [--url-lines 1000000] [--shape-sizes 100]
                          [--order-links 1000000,8000000]
Prints the names of the files written (skipping files that are up to date).
"""

import argparse
import os
import random
import sys

BASE_URL = "https://www.example.com/gallery/2024/index.html"
MB = 1_000_000
CHUNK = 1 << 20
# Text bytes between two links, on average (the tags add about 50).
TEXT_BYTES = 48

# Japanese text; the CP932 set holds characters whose second byte is 0x5C ("\")
# or another ASCII byte, the cases a byte search can stumble on.
SENTENCES = [
    "今日の写真を掲載しました。",
    "表示が遅いときは再読み込みしてください。",
    "ソフトウェアの更新情報",
    "能力開発のための資料一覧",
    "予定表と申込書はこちら",
    "東京都内の風景、桜の季節。",
    "作品番号と撮影日を確認してください",
    "画像をクリックすると拡大表示します",
    "構図・露出・色彩について",
    "ダウンロード",
    "十二月の表紙",
    "申し訳ありませんが、このページは移転しました",
    "（注）転載を禁止します。",
    "【新着】春の展示会",
    "ボタン",
    "ブログ",
]
WORDS = ["写真", "画像", "表紙", "予定", "ソース", "能登", "展示", "日記", "風景", "作品"]
TEXT_TAGS = ["<p>", "</p>", "<br>", "<div class=\"item\">", "</div>", "<span>", "</span>",
             "<b>", "</b>", "<li>", "</li>", "<td>", "</td>"]


class LinkMaker:
    """Link values and the tags that carry them."""

    def __init__(self, rng):
        self.rng = rng
        self.recent = []
        self.n = 0

    def target(self):
        rng = self.rng
        if self.recent and rng.random() < 0.10:
            return rng.choice(self.recent)
        self.n += 1
        n = self.n
        d = n % 37
        kind = rng.random()
        if kind < 0.18:
            t = f"img/{d:02d}/p{n:06d}.jpg"
        elif kind < 0.26:
            t = f"photo{n}.JPG"
        elif kind < 0.32:
            t = f"../thumbs/t{n}.jpeg"
        elif kind < 0.36:
            t = f"../../up/{n}.png"
        elif kind < 0.44:
            t = f"/static/img/{d}/{n}.jpg"
        elif kind < 0.52:
            t = f"https://cdn.example.net/pics/{d}/{n}.jpg"
        elif kind < 0.55:
            t = f"http://old.example.org/a/{n}.jpg"
        elif kind < 0.58:
            t = f"//cdn2.example.net/x/{n}.jpg"
        elif kind < 0.61:
            t = f"./img/p{n}.jpg"
        elif kind < 0.63:
            t = f"img/../img2/p{n}.jpg"
        elif kind < 0.66:
            t = f"img.php?f={n}.jpg&amp;w=300"
        elif kind < 0.69:
            t = f"img/{rng.choice(WORDS)}{n}.jpg"
        elif kind < 0.79:
            t = f"page{n}.html"
        elif kind < 0.82:
            t = f"../index{d}.htm"
        elif kind < 0.85:
            t = f"doc/{n}.pdf"
        elif kind < 0.88:
            t = f"arc/{n}.zip"
        elif kind < 0.91:
            t = f"icons/{n}.gif"
        elif kind < 0.94:
            t = f"list.cgi?p={n}&amp;sort=new"
        elif kind < 0.96:
            t = f"#sec{d}"
        else:
            t = f"https://www.example.com/gallery/2024/p{n}.png"
        if len(self.recent) < 1000:
            self.recent.append(t)
        else:
            self.recent[n % 1000] = t
        return t

    def tag(self, line_breaks):
        """One tag with an href; a tag may hold a line break between attributes."""
        rng = self.rng
        t = self.target()
        q = rng.random()
        if q < 0.70:
            value = f"\"{t}\""
        elif q < 0.85:
            value = f"'{t}'"
        else:
            value = t
        form = rng.random()
        gap = "\n" if rng.random() < 0.05 and line_breaks else " "
        if form < 0.60:
            return f"<a href={value}>{rng.choice(WORDS)}</a>"
        if form < 0.75:
            return f"<a class=\"thumb\"{gap}href={value} target=\"_blank\">"\
                   f"<img src=\"s/{self.n}.gif\" alt=\"{rng.choice(WORDS)}\"></a>"
        if form < 0.85:
            return f"<A HREF = {value}>{rng.choice(WORDS)}</A>"
        if form < 0.93:
            return f"<area shape=\"rect\" coords=\"0,0,9,9\"{gap}href={value}>"
        return f"<link rel=\"preload\" href={value}>"


def blocks(rng, links, line_breaks, encoding):
    """Endless text pieces (str), each about 120 bytes with one href tag."""
    sizes = {s: len(s.encode(encoding)) for s in SENTENCES + TEXT_TAGS}
    while True:
        parts = []
        budget = rng.randint(TEXT_BYTES - 30, TEXT_BYTES + 30)
        while budget > 0:
            for piece in (rng.choice(TEXT_TAGS), rng.choice(SENTENCES)):
                parts.append(piece)
                budget -= sizes[piece]
        parts.append(links.tag(line_breaks))
        parts.append("\n" if rng.random() < 0.6 and line_breaks else " ")
        yield "".join(parts)


def write_page(path, size, encoding, one_line, seed):
    rng = random.Random(seed)
    links = LinkMaker(rng)
    charset = "Shift_JIS" if encoding == "cp932" else "utf-8"
    head = (f"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"{charset}\">\n"
            f"<title>写真の一覧</title>\n</head>\n<body>\n")
    tail = "</body>\n</html>\n"
    if one_line:
        head = head.replace("\n", " ")
        tail = tail.replace("\n", " ")
    written = 0
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        data = head.encode(encoding)
        buffer = [data]
        pending = len(data)
        for block in blocks(rng, links, not one_line, encoding):
            data = block.encode(encoding)
            buffer.append(data)
            pending += len(data)
            if pending >= CHUNK or written + pending >= size:
                out.write(b"".join(buffer))
                written += pending
                buffer, pending = [], 0
                if written >= size:
                    break
        out.write(tail.encode(encoding))
    os.replace(tmp, path)


def write_url_list(path, count):
    rng = random.Random(7)
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        buffer = []
        for n in range(count):
            year = 2000 + n % 25
            depth = rng.randint(0, 2)
            dirs = "".join(f"/d{rng.randint(0, 99)}" for _ in range(depth))
            host = "www.example.com" if n % 3 else "cdn.example.net"
            buffer.append(f"https://{host}/gallery/{year}{dirs}/p{n:07d}.jpg\r\n")
            if len(buffer) >= 10000:
                out.write("".join(buffer).encode("ascii"))
                buffer = []
        out.write("".join(buffer).encode("ascii"))
    os.replace(tmp, path)


def repeat_to(path, head, unit, size, tail=b""):
    """head, then unit repeated up to size bytes in all, then tail."""
    tmp = path + ".tmp"
    count = max(0, (size - len(head) - len(tail)) // len(unit))
    block = unit * max(1, CHUNK // len(unit))
    per_block = CHUNK // len(unit) or 1
    with open(tmp, "wb") as out:
        out.write(head)
        done = 0
        while done + per_block <= count:
            out.write(block)
            done += per_block
        out.write(unit * (count - done))
        out.write(tail)
    os.replace(tmp, path)


def write_case_page(path):
    """2^20 links to one name in every mix of letter case."""
    name = "abcdefghijklmnopqrst"
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(b"<html><body>\n")
        buffer = []
        for n in range(1 << 20):
            cased = "".join(c.upper() if n >> i & 1 else c for i, c in enumerate(name))
            buffer.append(f"<a href=\"photo/{cased}.jpg\">\n")
            if len(buffer) >= 10000:
                out.write("".join(buffer).encode("ascii"))
                buffer = []
        out.write("".join(buffer).encode("ascii"))
        out.write(b"</body></html>\n")
    os.replace(tmp, path)


def write_shapes(outdir, size_mb):
    size = size_mb * MB
    text = "".join(SENTENCES)
    shapes = {
        "hugetag": lambda p: repeat_to(p, b"<a title=\"", (text + "\n").encode("utf-8"), size,
                                       b"\" href=\"big.jpg\">"),
        "lt": lambda p: repeat_to(p, b"", b"<", size),
        "repeat": lambda p: repeat_to(p, b"<html><body>\n", b"<a href=p.jpg>\n", size),
        "notags": lambda p: repeat_to(p, b"", (text + "\r\n").encode("cp932"), size),
    }
    for shape, make in shapes.items():
        path = os.path.join(outdir, f"shape-{size_mb}m-{shape}.html")
        if not up_to_date(path):
            make(path)
            print(path)
    path = os.path.join(outdir, "shape-case.html")
    if not up_to_date(path):
        write_case_page(path)
        print(path)


ORDERS = ("sorted", "reversed", "shuffled", "prefix")
LONG_HEAD = "img/summer-holiday-by-the-sea-and-in-the-mountains/full-size-originals/camera-one-fifty-mm/2024-08/"


def numbered(count, order):
    """The numbered links of one order, as relative link values."""
    indices = range(count)
    if order == "reversed":
        indices = range(count - 1, -1, -1)
    elif order == "shuffled":
        indices = list(indices)
        random.Random(count).shuffle(indices)
    head = LONG_HEAD if order == "prefix" else "img/"
    for n in indices:
        yield f"{head}p{n:07d}.jpg"


def write_lines(path, head, lines, tail):
    tmp = path + ".tmp"
    with open(tmp, "wb") as out:
        out.write(head)
        buffer = []
        for line in lines:
            buffer.append(line)
            if len(buffer) >= 10000:
                out.write("".join(buffer).encode("ascii"))
                buffer = []
        out.write("".join(buffer).encode("ascii"))
        out.write(tail)
    os.replace(tmp, path)


def write_orders(outdir, count):
    base = BASE_URL.rsplit("/", 1)[0] + "/"
    for order in ORDERS:
        path = os.path.join(outdir, f"order-{count}-{order}.html")
        if not up_to_date(path):
            write_lines(path, b"<html><body>\n", (f'<a href="{v}">\n' for v in numbered(count, order)),
                        b"</body></html>\n")
            print(path)
        path = os.path.join(outdir, f"order-{count}-{order}.lst")
        if not up_to_date(path):
            write_lines(path, b"", (f"{base}{v}\r\n" for v in numbered(count, order)), b"")
            print(path)


def up_to_date(path):
    return os.path.exists(path) and os.path.getmtime(path) >= os.path.getmtime(__file__)


def main():
    parser = argparse.ArgumentParser(description="Generates the benchmark pages.")
    parser.add_argument("outdir")
    parser.add_argument("--sizes", default="10,100", help="page sizes in MB, comma-separated")
    parser.add_argument("--url-lines", type=int, default=1_000_000)
    parser.add_argument("--shape-sizes", default="", help="sizes in MB of the odd shapes, comma-separated")
    parser.add_argument("--order-links", default="", help="link counts of the order pages, comma-separated")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    sizes = [int(s) for s in args.sizes.split(",") if s]
    for size in sizes:
        for encoding in ("utf-8", "cp932"):
            for one_line in (False, True):
                name = f"page-{size}m-{'one' if one_line else 'lines'}-{encoding.replace('-', '')}.html"
                path = os.path.join(args.outdir, name)
                if up_to_date(path):
                    continue
                seed = size * 100 + (1 if encoding == "cp932" else 0)
                write_page(path, size * MB, encoding, one_line, seed)
                print(path)
    for size in [int(s) for s in args.shape_sizes.split(",") if s]:
        write_shapes(args.outdir, size)
    for count in [int(s) for s in args.order_links.split(",") if s]:
        write_orders(args.outdir, count)
    if args.url_lines > 0:
        path = os.path.join(args.outdir, f"urls-{args.url_lines}.lst")
        if not up_to_date(path):
            write_url_list(path, args.url_lines)
            print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
