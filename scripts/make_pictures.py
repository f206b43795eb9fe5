#!/usr/bin/env python3
"""Draws the program's pictures (toolbar icons, list row marks, logos, window backgrounds).

Standard library only: each picture is a list of simple shapes in a 100 x 100 design space,
scaled to the picture's pixel size, rendered with supersampling and written as an RGBA PNG.
Run from the repository root: python3 scripts/make_pictures.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("resources", "pictures")


# ---- shapes: each is (inside(x, y) -> bool, colour(x, y) -> (r, g, b, a)) ------------------

def solid(c):
    c = tuple(c) + ((255,) if len(c) == 3 else ())
    return lambda x, y: c


def vgrad(top, bottom, y0=0.0, y1=100.0):
    def f(x, y):
        t = min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return f


def rect(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        if r <= 0:
            return True
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, r, w, a0=None, a1=None):
    """Ring of radius r (centre line) and width w; with angles (degrees, 0 = right, counter-
    clockwise, y up on screen) only the arc from a0 to a1."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        if a0 is None:
            return True
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        lo, hi = a0 % 360, a1 % 360
        return lo <= a <= hi if lo <= hi else (a >= lo or a <= hi)
    return inside


def line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    l2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / l2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def poly(*pts):
    def inside(x, y):
        n, c = len(pts), False
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


def union(*fs):
    return lambda x, y: any(f(x, y) for f in fs)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


# ---- colours --------------------------------------------------------------------------------

BLUE, DARKBLUE, LIGHTBLUE = (52, 120, 200), (30, 70, 140), (200, 222, 246)
GREEN, DARKGREEN = (60, 170, 90), (30, 110, 55)
RED, DARKRED = (215, 65, 55), (150, 35, 30)
YELLOW, ORANGE = (245, 200, 70), (235, 140, 40)
GREY, DARKGREY, LIGHTGREY, WHITE = (150, 155, 165), (80, 85, 95), (225, 228, 233), (255, 255, 255)
BROWN, PURPLE, TEAL = (165, 115, 70), (130, 90, 180), (40, 160, 170)


def S(shape, colour):
    return (shape, solid(colour) if isinstance(colour, tuple) else colour)


# ---- pictures -------------------------------------------------------------------------------

def dot(c, dark):
    return [S(ellipse(50, 50, 36), dark), S(ellipse(50, 50, 29), c), S(ellipse(40, 38, 10), (255, 255, 255, 110))]


def letter_a(c):
    return [S(union(line(20, 88, 50, 12, 14), line(80, 88, 50, 12, 14), line(33, 62, 67, 62, 11)), c)]


def page(x0=22, y0=8, x1=78, y1=92, fill=WHITE, edge=DARKGREY, lines=True):
    sh = [S(rect(x0, y0, x1, y1, 4), edge), S(rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, 2), fill)]
    if lines:
        for k in range(4):
            yy = y0 + 22 + k * (y1 - y0 - 30) / 4
            sh.append(S(line(x0 + 12, yy, x1 - 12, yy, 4), GREY))
    return sh


def book(c, dark, mark=None):
    sh = [S(rect(16, 10, 84, 90, 6), dark), S(rect(22, 10, 84, 84, 5), c), S(rect(26, 80, 84, 88, 2), WHITE),
          S(line(30, 10, 30, 80, 3), dark)]
    if mark:
        sh += mark
    return sh


def q_logo(bg, fg, x0=6, y0=6, x1=94, y1=94):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    r = (x1 - x0) / 2
    return [S(rect(x0, y0, x1, y1, r * 0.35), bg),
            S(ring(cx, cy - r * 0.04, r * 0.48, r * 0.2), fg),
            S(line(cx + r * 0.15, cy + r * 0.2, cx + r * 0.6, cy + r * 0.62, r * 0.2), fg)]


def bars(cols, heights, base=88, width=18, gap=6, x=14, chisel=False, emboss=False):
    sh = []
    for i, (c, h) in enumerate(zip(cols, heights)):
        x0 = x + i * (width + gap)
        if emboss:
            sh.append(S(poly((x0 + width, base), (x0 + width + 6, base - 6), (x0 + width + 6, base - h - 6),
                             (x0 + width, base - h)), tuple(int(v * 0.6) for v in c)))
            sh.append(S(poly((x0, base - h), (x0 + 6, base - h - 6), (x0 + width + 6, base - h - 6),
                             (x0 + width, base - h)), tuple(min(255, int(v * 1.3)) for v in c)))
        if chisel:
            sh.append(S(poly((x0, base), (x0, base - h + 10), (x0 + width / 2, base - h), (x0 + width, base - h + 10),
                             (x0 + width, base)), c))
        else:
            sh.append(S(rect(x0, base - h, x0 + width, base), c))
    sh.append(S(line(8, base + 3, 92, base + 3, 4), DARKGREY))
    return sh


def grid(x0, y0, x1, y1, nx, ny, fill=WHITE, edge=BLUE, head=None, w=3):
    sh = [S(rect(x0, y0, x1, y1), edge), S(rect(x0 + w, y0 + w, x1 - w, y1 - w), fill)]
    if head:
        sh.append(S(rect(x0 + w, y0 + w, x1 - w, y0 + (y1 - y0) / ny), head))
    for i in range(1, nx):
        xx = x0 + i * (x1 - x0) / nx
        sh.append(S(line(xx, y0, xx, y1, w * 0.8), edge))
    for j in range(1, ny):
        yy = y0 + j * (y1 - y0) / ny
        sh.append(S(line(x0, yy, x1, yy, w * 0.8), edge))
    return sh


def arrow_circle(right):
    d = 1 if right else -1
    return [S(ellipse(50, 50, 44), BLUE), S(ellipse(50, 50, 38), (72, 140, 220)),
            S(union(line(50 - 22 * d, 50, 50 + 14 * d, 50, 12),
                    poly((50 + 26 * d, 50), (50 + 4 * d, 28), (50 + 4 * d, 72))), WHITE)]


def magnifier(c):
    return [S(ring(42, 42, 24, 10), c), S(ellipse(42, 42, 19), (220, 235, 250)), S(line(60, 60, 86, 86, 14), c)]


def background(top, bottom, mark=None):
    sh = [S(rect(0, 0, 100, 100), vgrad(top, bottom))]
    return sh + (mark or [])


PICTURES = {
    # name: (file, width, height, shapes)
    "Quilmet9200": ("Quilmet-9 200.png", 200, 200, q_logo(BLUE, WHITE)),
    "ToolRuler232": ("Tool Ruler 2-32.png", 32, 32,
                     [S(rect(6, 30, 94, 70, 4), ORANGE), S(rect(10, 34, 90, 66, 2), YELLOW)]
                     + [S(line(14 + i * 10, 34, 14 + i * 10, 48 if i % 2 else 56, 4), DARKGREY) for i in range(8)]),
    "DotBlue16": ("DotBlue16.png", 16, 16, dot(BLUE, DARKBLUE)),
    "DotGreen16": ("DotGreen16.png", 16, 16, dot(GREEN, DARKGREEN)),
    "DotRed16": ("DotRed16.png", 16, 16, dot(RED, DARKRED)),
    "FontIconRed16": ("FontIconRed16.png", 16, 16, letter_a(RED)),
    "FontIconBlue16": ("FontIconBlue16.png", 16, 16, letter_a(BLUE)),
    "Dictionary732": ("Dictionary732.png", 32, 32, book(BLUE, DARKBLUE, [S(rect(42, 30, 72, 36), WHITE),
                                                                         S(rect(42, 44, 66, 50), WHITE)])),
    "ListArrow4": ("ListArrow4.png", 16, 16, [S(poly((30, 20), (78, 50), (30, 80)), BLUE)]),
    "Space4": ("Space4.png", 16, 16, []),
    "QuilmetBlue3": ("QuilmetBlue3.png", 80, 80, q_logo(BLUE, WHITE)),
    "StatsXY232": ("StatsXY2-32.png", 32, 32,
                   [S(union(line(12, 8, 12, 88, 5), line(12, 88, 92, 88, 5)), DARKGREY)]
                   + [S(ellipse(px, py, 6), c) for px, py, c in
                      [(28, 70, BLUE), (40, 60, RED), (52, 52, BLUE), (62, 38, GREEN), (76, 30, BLUE), (84, 18, RED)]]),
    "QuilmetGray4": ("Quilmet-Gray4.png", 200, 200, q_logo((232, 233, 236), (205, 207, 212))),
    "NewButtonImage": ("Clear-32.png", 32, 32,
                       [S(poly((22, 6), (62, 6), (80, 24), (80, 94), (22, 94)), DARKGREY),
                        S(poly((26, 10), (60, 10), (76, 26), (76, 90), (26, 90)), WHITE),
                        S(poly((60, 10), (60, 26), (76, 26)), LIGHTGREY)]),
    "SaveButtonImage": ("save32.png", 32, 32,
                        [S(rect(10, 10, 90, 90, 8), DARKBLUE), S(rect(24, 10, 76, 38, 2), LIGHTGREY),
                         S(rect(60, 14, 70, 34), DARKBLUE), S(rect(20, 52, 80, 90, 3), WHITE),
                         S(line(28, 64, 72, 64, 4), GREY), S(line(28, 76, 72, 76, 4), GREY)]),
    "CopyButtonImage": ("Copy-32.png", 32, 32, page(8, 6, 60, 72, lines=False) + page(36, 26, 90, 94)),
    "CutButtonImage": ("Cut-32.png", 32, 32,
                       [S(union(line(36, 58, 72, 8, 7), line(64, 58, 28, 8, 7)), GREY),
                        S(union(ring(30, 74, 13, 8), ring(70, 74, 13, 8)), RED)]),
    "PasteButtonImage": ("Paste-32.png", 32, 32,
                         [S(rect(14, 12, 80, 94, 6), BROWN), S(rect(34, 4, 60, 20, 4), DARKGREY)]
                         + page(38, 30, 92, 96)),
    "PrintButtonImage": ("Printer32.png", 32, 32,
                         [S(rect(26, 6, 74, 40), WHITE), S(rect(26, 6, 74, 9), GREY),
                          S(rect(8, 34, 92, 76, 8), DARKGREY), S(rect(12, 38, 88, 72, 6), GREY),
                          S(ellipse(78, 48, 4), GREEN), S(rect(26, 60, 74, 94), WHITE),
                          S(line(32, 72, 68, 72, 4), GREY), S(line(32, 82, 68, 82, 4), GREY)]),
    "RunButtonImage": ("Go-32.png", 32, 32,
                       [S(ellipse(50, 50, 44), DARKGREEN), S(ellipse(50, 50, 38), GREEN),
                        S(poly((38, 26), (74, 50), (38, 74)), WHITE)]),
    "OpenButtonImage": ("Open-32.png", 32, 32,
                        [S(poly((6, 18), (36, 18), (44, 26), (90, 26), (90, 86), (6, 86)), ORANGE),
                         S(poly((16, 40), (98, 40), (88, 86), (6, 86)), YELLOW)]),
    "Search": ("Search.png", 32, 32, magnifier(DARKGREY)),
    "Searchc": ("Searchc.png", 32, 32, magnifier(BLUE)),
    "Refreshc": ("Refreshc.png", 32, 32,
                 [S(ring(50, 52, 30, 12, 40, 330), BLUE), S(poly((62, 10), (90, 30), (60, 44)), BLUE)]),
    "CheckGreen100": ("CheckGreen100.png", 100, 100,
                      [S(ellipse(50, 50, 46), DARKGREEN), S(ellipse(50, 50, 41), GREEN),
                       S(union(line(28, 52, 44, 68, 11), line(44, 68, 74, 34, 11)), WHITE)]),
    "Paint32": ("Paint-32.png", 32, 32,
                [S(ellipse(50, 52, 44, 40), BROWN), S(ellipse(50, 52, 40, 36), (240, 225, 200)),
                 S(ellipse(62, 72, 9), WHITE)]
                + [S(ellipse(px, py, 8), c) for px, py, c in
                   [(30, 40, RED), (48, 28, YELLOW), (68, 34, GREEN), (30, 62, BLUE), (76, 54, PURPLE)]]),
    "Stats2": ("Stats2.png", 32, 32, bars([BLUE, GREEN, ORANGE], [40, 70, 54], width=20, gap=7, x=13)),
    "Info1a": ("Info1a.png", 300, 200, background((232, 240, 250), (196, 214, 238))),
    # Dark, for the notice's white text.
    "Load1": ("Load1.png", 300, 120, background((46, 76, 130), (22, 40, 82))),
    "Emboss132": ("Emboss1-32.png", 32, 32, bars([BLUE, GREEN, ORANGE], [36, 62, 48], width=16, gap=10, x=10,
                                                  emboss=True)),
    "updatebg7": ("updatebg7.png", 400, 250, background((240, 246, 252), (200, 220, 244))),
    "EmbossChisel32": ("EmbossChisel32.png", 32, 32, bars([BLUE, GREEN, ORANGE], [40, 70, 54], width=20, gap=7,
                                                          x=13, chisel=True)),
    "ArrowRight440": ("ArrowRight440.png", 40, 40, arrow_circle(True)),
    "ArrowLeft440": ("ArrowLeft440.png", 40, 40, arrow_circle(False)),
    "Glossary548": ("Glossary548.png", 48, 48, book(GREEN, DARKGREEN, letter_a(WHITE)[:0] + [
        S(union(line(44, 64, 56, 26, 6), line(68, 64, 56, 26, 6), line(49, 50, 63, 50, 5)), WHITE)])),
    "Format32": ("Format-32.png", 32, 32, grid(8, 14, 92, 86, 3, 4, head=LIGHTBLUE)
                 + [S(rect(36, 14, 64, 86), (255, 220, 120, 150))]),
    "Quilmet60": ("Quilmet60.png", 60, 60, q_logo(BLUE, WHITE)),
    "Quilmet180": ("Quilmet180.png", 174, 171, q_logo(BLUE, WHITE)),
    "Recode232": ("Recode232.png", 32, 32,
                  [S(union(ring(50, 50, 30, 10, 20, 160), poly((8, 52), (34, 52), (20, 34))), BLUE),
                   S(union(ring(50, 50, 30, 10, 200, 340), poly((66, 48), (92, 48), (80, 66))), GREEN)]),
    "Help132": ("Help132.png", 32, 32,
                [S(ellipse(50, 50, 44), DARKBLUE), S(ellipse(50, 50, 38), BLUE),
                 S(union(ring(50, 38, 14, 9, -60, 180), line(57, 50, 50, 58, 9), line(50, 58, 50, 64, 9)), WHITE),
                 S(ellipse(50, 77, 6), WHITE)]),
    "AddRow32": ("AddRow32.png", 32, 32, grid(6, 10, 78, 82, 3, 4, head=LIGHTBLUE)
                 + [S(ellipse(74, 74, 22), DARKGREEN), S(ellipse(74, 74, 19), GREEN),
                    S(union(line(62, 74, 86, 74, 7), line(74, 62, 74, 86, 7)), WHITE)]),
    "Data16": ("DataIconC20.png", 20, 20, grid(10, 14, 90, 86, 2, 3, head=LIGHTBLUE, w=8)),
    "Output109": ("OutputC20.png", 20, 20, page(18, 6, 82, 94, edge=BLUE)),
    "Output110": ("WarningA20.png", 20, 20,
                  [S(poly((50, 4), (96, 90), (4, 90)), ORANGE), S(poly((50, 16), (86, 84), (14, 84)), YELLOW),
                   S(line(50, 36, 50, 60, 10), DARKGREY), S(ellipse(50, 73, 6), DARKGREY)]),
    "Internet1": ("Internet20.png", 20, 20,
                  [S(ellipse(50, 50, 44), DARKBLUE), S(ellipse(50, 50, 38), (90, 160, 230)),
                   S(union(ring(50, 50, 19, 7), line(12, 50, 88, 50, 7), line(50, 12, 50, 88, 7)), WHITE)]),
    "Percent132": ("Percent132.png", 32, 32,
                   [S(union(ring(28, 28, 13, 9), ring(72, 72, 13, 9), line(78, 12, 22, 88, 9)), PURPLE)]),
    "ClusterBetween150": ("ClusterBetween150.png", 50, 50,
                          bars([BLUE, GREEN, BLUE, GREEN], [50, 30, 64, 40], width=14, gap=6, x=10)),
    "ClusterWithin150": ("ClusterWithin150.png", 50, 50,
                         bars([BLUE, BLUE, GREEN, GREEN], [56, 36, 44, 66], width=14, gap=6, x=10)),
    "NotevaneIcon236": ("NotevaneIcon236", 38, 36, book(TEAL, (20, 110, 120), [
        S(union(ring(57, 38, 10, 7, -60, 180), line(62, 46, 57, 52, 7)), WHITE), S(ellipse(57, 64, 5), WHITE)])),
    "QuilmetLogo97": ("QuilmetLogo97", 114, 107, q_logo(BLUE, WHITE)),
}


def render(w, h, shapes):
    ss = 2 if w * h > 10000 else 4
    rows = []
    for py in range(h):
        row = bytearray([0])
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) * 100.0 / w
                    y = (py + (sy + 0.5) / ss) * 100.0 / h
                    r = g = b = a = 0.0
                    for inside, colour in shapes:
                        if inside(x, y):
                            cr, cg, cb, ca = colour(x, y)
                            al = ca / 255.0
                            r, g, b = r * (1 - al) + cr * al, g * (1 - al) + cg * al, b * (1 - al) + cb * al
                            a = a + al * (1 - a)
                    # keep colour premultiplied while averaging samples
                    acc[0] += r * a if a else 0
                    acc[1] += g * a if a else 0
                    acc[2] += b * a if a else 0
                    acc[3] += a
            n = ss * ss
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(int(round(min(255, acc[i] / n / alpha))) for i in range(3))
            else:
                row += bytes(3)
            row.append(int(round(alpha * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, w, h, raw):
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (file, w, h, shapes) in PICTURES.items():
        write_png(os.path.join(OUT, file), w, h, render(w, h, shapes))
    print(len(PICTURES), "pictures written to", OUT)


if __name__ == "__main__":
    main()
