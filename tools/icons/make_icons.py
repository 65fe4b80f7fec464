#!/usr/bin/env python3
"""Draws the game's application icon: a blue parking sign with a white "P" and a yellow bay line under it.

One description of the shapes serves both outputs: an SVG for the scalable icon and PNGs at the sizes desktops
ask for, rasterised here with 4x4 supersampling (no image library needed). Run it again after changing a shape:

    python3 tools/icons/make_icons.py

It writes packaging/icons/hicolor/<size>x<size>/apps/<id>.png and packaging/icons/hicolor/scalable/apps/<id>.svg.
"""

import math
import os
import struct
import zlib

ICON_ID = "com.parkwell.game"
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "icons", "hicolor")

# Everything in a unit square, y downwards.
BLUE_TOP = (0x2a, 0x74, 0xd9)
BLUE_BOTTOM = (0x15, 0x4a, 0xa3)
WHITE = (0xff, 0xff, 0xff)
YELLOW = (0xff, 0xc8, 0x2e)

SIGN = (0.04, 0.04, 0.96, 0.96, 0.18)  # x0, y0, x1, y1, corner radius
STEM = (0.30, 0.18, 0.44, 0.74)  # the P's upright
BOWL_CENTRE = (0.52, 0.385)  # the P's round part: a half ring to the right of its two bars
BOWL_OUTER, BOWL_INNER = 0.205, 0.075
BAR_TOP = (0.30, 0.18, 0.52, 0.18 + (BOWL_OUTER - BOWL_INNER))
BAR_MID = (0.30, 0.59 - (BOWL_OUTER - BOWL_INNER), 0.52, 0.59)
BAY = (0.22, 0.80, 0.78, 0.86, 0.03)  # the bay line under the letter


def in_round_rect(x, y, r):
    x0, y0, x1, y1, rad = r
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + rad), x1 - rad)
    cy = min(max(y, y0 + rad), y1 - rad)
    return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad


def in_rect(x, y, r):
    return r[0] <= x <= r[2] and r[1] <= y <= r[3]


def in_letter(x, y):
    if in_rect(x, y, STEM) or in_rect(x, y, BAR_TOP) or in_rect(x, y, BAR_MID):
        return True
    dx, dy = x - BOWL_CENTRE[0], y - BOWL_CENTRE[1]
    d = math.hypot(dx, dy)
    return dx >= 0 and BOWL_INNER <= d <= BOWL_OUTER


def colour_at(x, y):
    """The colour of the icon at one point, or None outside the sign."""
    if not in_round_rect(x, y, SIGN):
        return None
    if in_letter(x, y):
        return WHITE
    if in_round_rect(x, y, BAY):
        return YELLOW
    t = (y - SIGN[1]) / (SIGN[3] - SIGN[1])
    return tuple(round(a + (b - a) * t) for a, b in zip(BLUE_TOP, BLUE_BOTTOM))


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # PNG filter type: none
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        a += 1
            n = samples * samples
            if a:
                row += bytes((r // a, g // a, b // a, round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def hex_colour(c):
    return "#%02x%02x%02x" % c


def svg():
    s = 512
    x0, y0, x1, y1, rad = (v * s for v in SIGN)
    bx0, by0, bx1, by1, brad = (v * s for v in BAY)
    cx, cy = BOWL_CENTRE[0] * s, BOWL_CENTRE[1] * s
    ro, ri = BOWL_OUTER * s, BOWL_INNER * s

    def rect(r):
        return '<rect x="%g" y="%g" width="%g" height="%g"/>' % (r[0] * s, r[1] * s, (r[2] - r[0]) * s, (r[3] - r[1]) * s)

    bowl = "M %g %g A %g %g 0 0 1 %g %g L %g %g A %g %g 0 0 0 %g %g Z" % (
        cx, cy - ro, ro, ro, cx, cy + ro, cx, cy + ri, ri, ri, cx, cy - ri)
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (s, s, s, s),
        '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>'
        % (hex_colour(BLUE_TOP), hex_colour(BLUE_BOTTOM)),
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#sky)"/>' % (x0, y0, x1 - x0, y1 - y0, rad),
        '  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
        % (bx0, by0, bx1 - bx0, by1 - by0, brad, hex_colour(YELLOW)),
        '  <g fill="%s">%s%s%s<path d="%s"/></g>' % (hex_colour(WHITE), rect(STEM), rect(BAR_TOP), rect(BAR_MID), bowl),
        "</svg>",
        "",
    ])


def main():
    for size in SIZES:
        folder = os.path.join(ROOT, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, ICON_ID + ".png"), "wb") as f:
            f.write(png(size, render(size)))
    folder = os.path.join(ROOT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ICON_ID + ".svg"), "w") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
