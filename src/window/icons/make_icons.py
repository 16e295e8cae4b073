#!/usr/bin/env python3
"""Draws the tool-button pictograms into this folder as SVG.

One style for all: a 24-unit grid, dark outlines of 1.5, flat fills from one
palette; job files are a page with a download arrow and a round badge whose
colour and sign tell the download manager. Run it after changing a drawing.
"""
import os

INK = "#2c3e50"
GREY = "#95a5a6"
PAPER = "#ffffff"
BLUE = "#3a7bd5"
GREEN = "#27ae60"
RED = "#e74c3c"
YELLOW = "#f5c542"
PURPLE = "#8e44ad"

def stroke(d, color=INK, width=1.5, fill="none"):
    return (f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')

def shape(d, fill, color=INK, width=1.5):
    return stroke(d, color, width, fill)

def page(x=4, y=2, w=14, h=19, fold=4, fill=PAPER):
    body = f"M{x} {y}h{w - fold}l{fold} {fold}v{h - fold}h{-w}z"
    return shape(body, fill) + stroke(f"M{x + w - fold} {y}v{fold}h{fold}")

def text_lines(x=7, ys=(8, 11.5, 15), lengths=(6, 8, 5)):
    return "".join(stroke(f"M{x} {y}h{n}", GREY, 1.4) for y, n in zip(ys, lengths))

def badge(fill, sign, ring=None):
    ring = ring or INK
    return (f'<circle cx="17" cy="17" r="6.2" fill="{fill}" stroke="{ring}" stroke-width="1.5"/>' + sign)

def white(d, width=2):
    return stroke(d, PAPER, width)

def job_page(fill=PAPER):
    # A job file: a page that downloads.
    return page(x=3, y=2, w=13, h=18, fill=fill) + stroke("M8.5 5.5v7.5M5.8 10.3l2.7 2.7 2.7-2.7", INK, 1.6)

def tray(fill="#eadfd6"):
    return shape("M3 13h5l1.5 2.5h5l1.5-2.5h5v8h-18z", fill)

def list_rows(ys, x=8, length=9, bullet=BLUE):
    out = ""
    for y in ys:
        out += f'<circle cx="4.6" cy="{y}" r="1.7" fill="{bullet}"/>'
        out += stroke(f"M{x} {y}h{length}", INK, 1.8)
    return out

TAG = "M7.5 6.5l-5 5.5 5 5.5M16.5 6.5l5 5.5-5 5.5M13.6 4.5l-3.2 15"

ICONS = {
    "open": shape("M2.5 5.5h7l2 2.5h9v11.5h-18z", "#e0a93b")
            + shape("M2.5 19.5l3-8.5h17l-3 8.5z", YELLOW),
    "close": page() + text_lines() + badge(RED, white("M14.6 14.6l4.8 4.8M19.4 14.6l-4.8 4.8")),
    "new": page() + text_lines() + badge(GREEN, white("M17 13.6v6.8M13.6 17h6.8")),
    "save": shape("M3 4.5a1.5 1.5 0 0 1 1.5-1.5h12.5l4 4v12.5a1.5 1.5 0 0 1-1.5 1.5h-15a1.5 1.5 0 0 1-1.5-1.5z",
                  BLUE)
            + shape("M7 3h9v6h-9z", "#dfe6ee") + shape("M6.5 13h11v8h-11z", PAPER)
            + stroke("M8.5 16h7M8.5 18.5h5", GREY, 1.3),
    "tag": stroke(TAG, PURPLE, 2.3),
    "listing": list_rows((5.5, 12, 18.5), length=8) + stroke("M20 4v15.5M17.4 16.9l2.6 2.6 2.6-2.6", BLUE, 1.8),
    "makelistall": stroke("M6.5 2.8l-3.6 3.7 3.6 3.7M12.5 2.8l3.6 3.7-3.6 3.7", PURPLE, 1.9)
                   + stroke("M18 6.5h4M20.3 4.5l2 2-2 2", INK, 1.5)
                   + list_rows((14.5, 20), length=13),
    "undo": stroke("M8 4.5l-4.5 4.5 4.5 4.5", BLUE, 2.3) + stroke("M4 9h10a5.5 5.5 0 0 1 0 11h-6", BLUE, 2.3),
    "replace": f'<circle cx="8.5" cy="8.5" r="5" fill="#d6eaf8" stroke="{INK}" stroke-width="2"/>'
               + stroke("M12.2 12.2l3 3", INK, 2.6)
               + stroke("M11.5 18h9M18.2 15.7l2.3 2.3-2.3 2.3", GREEN, 1.9)
               + stroke("M20.5 22h-9M13.8 19.7l-2.3 2.3 2.3 2.3", GREEN, 1.9),
    "delete": shape("M11 3.5l9 9-4.2 4.2-9-9z", "#f1948a") + shape("M6.8 7.7l9 9-3.3 3.3h-3l-5.7-5.7a1.4 1.4 0 0 1 0-2z",
                                                                   PAPER)
              + stroke("M3 21.5h18", INK, 1.5),
    "allclear": stroke("M20.5 2.5l-7 8.5", "#8d6e63", 2.4)
                + shape("M10.5 9.5l5 4-4 8-8.5-3.5z", YELLOW) + stroke("M6.5 19.5l3.3-4.8M9.4 20.6l3.3-5", INK, 1.2),
    "end": stroke("M12 2.8v8.2", RED, 2.5) + stroke("M7.2 6.2a7.6 7.6 0 1 0 9.6 0", RED, 2.5),
    "getright": job_page() + badge("#c2185b", white("M13.5 17h6.6M17.4 14.3l2.7 2.7-2.7 2.7")),
    "reget": job_page() + badge("#e67e22", white("M20.1 16.3a3.2 3.2 0 1 1-1.1-2.6", 1.9)
                                + shape("M18.1 12.6l2.9 0.9-1.2 2.6z", PAPER, PAPER, 0.8)),
    "iria": job_page() + badge("#16a085", shape("M17 13l4 4-4 4-4-4z", PAPER, PAPER, 0.8)),
    "iria6": job_page("#dde3e8") + badge(PAPER, stroke(
        "M19 13.9c-2.6-0.5-4.2 1-4.2 3.6 0 1.8 0.9 2.9 2.2 2.9 1.2 0 2.1-0.9 2.1-2.1 0-1.2-0.9-2-2-2"
        "-1 0-1.8 0.6-2.2 1.4", "#16a085", 1.7), ring="#16a085"),
    "aria2": job_page() + badge("#2e86de", white("M14.3 13.8l2.7 2.7 2.7-2.7M14.3 17.6l2.7 2.7 2.7-2.7", 1.8)),
    "renzoku": stroke("M6.8 4.5l-1.6 14M10.8 4.5l-1.6 14M3.5 9h8.5M3 14h8.5", PURPLE, 1.8)
               + stroke("M14.5 6.5h7M14.5 11.5h7M14.5 16.5h7", INK, 1.8),
    "relist": page(x=2.5, y=2, w=10, h=12, fold=3) + stroke("M7.5 4.8v5.5M5.5 8.3l2 2 2-2", INK, 1.4)
              + stroke("M5 17v3.5h6M9 18.5l2 2-2 2", BLUE, 1.7)
              + stroke("M15 12.5h6.5M15 16.5h6.5M15 20.5h6.5", INK, 1.8),
    "stokin": tray() + stroke("M12 2.5v9M8.5 8l3.5 3.5 3.5-3.5", GREEN, 2.2),
    "stokout": tray() + stroke("M12 11.5v-9M8.5 6l3.5-3.5 3.5 3.5", BLUE, 2.2),
    "stokclr": tray() + stroke("M9 3.5l6 6M15 3.5l-6 6", RED, 2.2),
}

def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, body in ICONS.items():
        with open(os.path.join(here, name + ".svg"), "w", encoding="utf-8") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">\n')
            f.write(body.replace("/><", "/>\n<") + "\n</svg>\n")

if __name__ == "__main__":
    main()
