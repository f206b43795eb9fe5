#!/usr/bin/env python3
"""Draws the desktop icons: the program's icon and the data file's icon, in the sizes of the
hicolor theme, from the same shapes as the program's own logo (scripts/make_pictures.py), plus
the program's icon as SVG for the scalable size.
Run from the repository root: python3 scripts/make_desktop_icons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import BLUE, DARKGREY, WHITE, page, q_logo, render, write_png  # noqa: E402

OUT = os.path.join("desktop", "icons", "hicolor")
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

PROGRAM = q_logo(BLUE, WHITE)
DATA_FILE = page(14, 4, 86, 96, WHITE, DARKGREY, lines=True) + q_logo(BLUE, WHITE, 44, 50, 84, 90)


def svg_logo():
    # The logo of q_logo() in its 100 x 100 design space: rounded square, ring and tail.
    x0, y0, x1, y1 = 6, 6, 94, 94
    cx, cy, r = 50, 50, 44
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r * 0.35:.2f}" fill="rgb{BLUE}"/>
  <circle cx="{cx}" cy="{cy - r * 0.04:.2f}" r="{r * 0.48:.2f}" fill="none" stroke="rgb{WHITE}" stroke-width="{r * 0.2:.2f}"/>
  <line x1="{cx + r * 0.15:.2f}" y1="{cy + r * 0.2:.2f}" x2="{cx + r * 0.6:.2f}" y2="{cy + r * 0.62:.2f}"
        stroke="rgb{WHITE}" stroke-width="{r * 0.2:.2f}" stroke-linecap="round"/>
</svg>
"""


def main():
    for n in SIZES:
        for kind, name, shapes in (("apps", "quilmet", PROGRAM),
                                   ("mimetypes", "application-x-quilmet-data", DATA_FILE)):
            folder = os.path.join(OUT, f"{n}x{n}", kind)
            os.makedirs(folder, exist_ok=True)
            write_png(os.path.join(folder, name + ".png"), n, n, render(n, n, shapes))
    folder = os.path.join(OUT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "quilmet.svg"), "w") as f:
        f.write(svg_logo())
    print("icons written to", OUT)


if __name__ == "__main__":
    main()
