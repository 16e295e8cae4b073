"""The listing job with lxml: every href link whose text holds ".jpg" or
".jpeg" (any case), made absolute against the base; one URL a line (sorting
and de-duplication follow in the pipeline).
usage: python3 links_lxml.py BASE FILE"""
import sys
from urllib.parse import urljoin

import lxml.html


def main():
    base, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        # huge_tree: the default depth limit would stop at the page's unclosed tags
        doc = lxml.html.document_fromstring(f.read(), parser=lxml.html.HTMLParser(huge_tree=True))
    out = []
    for _element, attribute, link, _pos in doc.iterlinks():
        if attribute != "href":
            continue
        lower = link.lower()
        if ".jpg" in lower or ".jpeg" in lower:
            out.append(urljoin(base, link))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
