#!/usr/bin/env python3
# Generator of the game's UI sprites (data/sprites/<name>.png) from the recipes in sprites.json.
"""Draws every sprite named in tools/sprites.json and writes it as an RGBA PNG, plus a
<name>.json with the nine-slice borders for the stretchable ones (panels, buttons, bars).

Standard library only, deterministic: the same manifest always gives the same bytes. Shapes are
filled as horizontal spans on a canvas four times the sprite size, then averaged down, which
gives anti-aliased edges without any per-pixel coverage maths.

After drawing, every "icon_..." name that the configuration tables in data/config reference
(with the skill icon pattern's "*StationNumber*" filled in for each office station) is checked
against what was written; a missing one fails the run.

Usage: python3 tools/gen_sprites.py [--out DIR] [--config DIR] [--quiet]
"""

import argparse
import csv
import glob
import json
import math
import os
import re
import struct
import sys
import zlib

SS = 4  # supersampling factor per axis

# --------------------------------------------------------------------------------------------
# Span algebra: a shape answers, for a horizontal line y, the sorted disjoint x intervals it
# covers. Unions, differences and intersections are done on those intervals.


def _merge(iv):
    iv = sorted(i for i in iv if i[1] > i[0])
    out = []
    for a, b in iv:
        if out and a <= out[-1][1]:
            if b > out[-1][1]:
                out[-1][1] = b
        else:
            out.append([a, b])
    return out


def _subtract(a_iv, b_iv):
    out = []
    for a0, a1 in a_iv:
        cur = a0
        for b0, b1 in b_iv:
            if b1 <= cur or b0 >= a1:
                continue
            if b0 > cur:
                out.append([cur, b0])
            cur = max(cur, b1)
            if cur >= a1:
                break
        if cur < a1:
            out.append([cur, a1])
    return out


def _intersect(a_iv, b_iv):
    out = []
    i = j = 0
    while i < len(a_iv) and j < len(b_iv):
        lo = max(a_iv[i][0], b_iv[j][0])
        hi = min(a_iv[i][1], b_iv[j][1])
        if hi > lo:
            out.append([lo, hi])
        if a_iv[i][1] < b_iv[j][1]:
            i += 1
        else:
            j += 1
    return out


class Shape:
    y0 = 0.0
    y1 = 0.0

    def spans(self, y):
        raise NotImplementedError

    def __or__(self, other):
        return Union([self, other])

    def __sub__(self, other):
        return Diff(self, other)

    def __and__(self, other):
        return Inter(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, max(r, 0.0)
        self.y0, self.y1 = cy - r, cy + r

    def spans(self, y):
        d = self.r * self.r - (y - self.cy) ** 2
        if d <= 0:
            return []
        h = math.sqrt(d)
        return [[self.cx - h, self.cx + h]]


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.y0, self.y1 = cy - ry, cy + ry

    def spans(self, y):
        t = (y - self.cy) / self.ry
        d = 1.0 - t * t
        if d <= 0:
            return []
        h = self.rx * math.sqrt(d)
        return [[self.cx - h, self.cx + h]]


class RRect(Shape):
    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.x0, self.x1 = min(x0, x1), max(x0, x1)
        self.y0, self.y1 = min(y0, y1), max(y0, y1)
        self.r = max(0.0, min(r, (self.x1 - self.x0) / 2, (self.y1 - self.y0) / 2))

    def spans(self, y):
        if y < self.y0 or y > self.y1:
            return []
        r = self.r
        dy = 0.0
        if y < self.y0 + r:
            dy = self.y0 + r - y
        elif y > self.y1 - r:
            dy = y - (self.y1 - r)
        inset = r - math.sqrt(max(0.0, r * r - dy * dy)) if dy > 0 else 0.0
        return [[self.x0 + inset, self.x1 - inset]]


class Poly(Shape):
    """Polygon (or several contours) filled by the even-odd rule."""

    def __init__(self, *contours):
        self.edges = []
        ys = []
        for pts in contours:
            n = len(pts)
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                ys.append(ya)
                if ya != yb:
                    self.edges.append((xa, ya, xb, yb))
        self.y0, self.y1 = (min(ys), max(ys)) if ys else (0.0, 0.0)

    def spans(self, y):
        xs = []
        for xa, ya, xb, yb in self.edges:
            if (ya <= y < yb) or (yb <= y < ya):
                xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        xs.sort()
        return _merge([[xs[i], xs[i + 1]] for i in range(0, len(xs) - 1, 2)])


class Union(Shape):
    def __init__(self, shapes):
        self.shapes = list(shapes)
        self.y0 = min(s.y0 for s in self.shapes)
        self.y1 = max(s.y1 for s in self.shapes)

    def spans(self, y):
        iv = []
        for s in self.shapes:
            if s.y0 <= y <= s.y1:
                iv.extend(s.spans(y))
        return _merge(iv)


class Diff(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.y0, self.y1 = a.y0, a.y1

    def spans(self, y):
        a = self.a.spans(y)
        if not a or not (self.b.y0 <= y <= self.b.y1):
            return a
        return _subtract(a, self.b.spans(y))


class Inter(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.y0, self.y1 = max(a.y0, b.y0), min(a.y1, b.y1)

    def spans(self, y):
        return _intersect(self.a.spans(y), self.b.spans(y))


# --------------------------------------------------------------------------------------------
# Canvas: premultiplied RGBA rows at SS times the sprite size.


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w * SS, h * SS
        self.out_w, self.out_h = w, h
        self.rows = [bytearray(self.w * 4) for _ in range(self.h)]

    def fill(self, shape, rgba):
        r, g, b, a = rgba
        opaque = a >= 255
        pm = bytes((r * a // 255, g * a // 255, b * a // 255, a))
        ya = max(0, math.ceil(shape.y0 - 0.5))
        yb = min(self.h - 1, math.floor(shape.y1 - 0.5))
        for py in range(ya, yb + 1):
            row = self.rows[py]
            for x0, x1 in shape.spans(py + 0.5):
                px0 = max(0, math.ceil(x0 - 0.5))
                px1 = min(self.w, math.floor(x1 - 0.5) + 1)
                if px1 <= px0:
                    continue
                if opaque:
                    row[px0 * 4:px1 * 4] = pm * (px1 - px0)
                else:
                    inv = 255 - a
                    for i in range(px0 * 4, px1 * 4, 4):
                        row[i] = pm[0] + row[i] * inv // 255
                        row[i + 1] = pm[1] + row[i + 1] * inv // 255
                        row[i + 2] = pm[2] + row[i + 2] * inv // 255
                        row[i + 3] = pm[3] + row[i + 3] * inv // 255

    def erase(self, shape):
        ya = max(0, math.ceil(shape.y0 - 0.5))
        yb = min(self.h - 1, math.floor(shape.y1 - 0.5))
        for py in range(ya, yb + 1):
            row = self.rows[py]
            for x0, x1 in shape.spans(py + 0.5):
                px0 = max(0, math.ceil(x0 - 0.5))
                px1 = min(self.w, math.floor(x1 - 0.5) + 1)
                if px1 > px0:
                    row[px0 * 4:px1 * 4] = bytes(4 * (px1 - px0))

    def downscale(self):
        """Straight-alpha RGBA bytes at the sprite size, averaging SS x SS samples."""
        n = SS * SS
        out = bytearray()
        for oy in range(self.out_h):
            block = self.rows[oy * SS:(oy + 1) * SS]
            col = [sum(v) for v in zip(*block)]  # per byte, summed over the SS rows
            chans = []
            for c in range(4):
                per_px = col[c::4]
                chans.append([sum(per_px[x * SS:(x + 1) * SS]) for x in range(self.out_w)])
            for x in range(self.out_w):
                a = chans[3][x]
                if a == 0:
                    out += b"\0\0\0\0"
                    continue
                out.append(min(255, (chans[0][x] * 255 + a // 2) // a))
                out.append(min(255, (chans[1][x] * 255 + a // 2) // a))
                out.append(min(255, (chans[2][x] * 255 + a // 2) // a))
                out.append((a + n // 2) // n)
        return bytes(out)


def write_png(path, w, h, rgba):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    stride = w * 4
    for y in range(h):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --------------------------------------------------------------------------------------------
# Drawing context: glyph code works in its own units; the context maps them onto the canvas.


class Ctx:
    def __init__(self, canvas, palette, ox, oy, scale):
        self.cv, self.pal = canvas, palette
        self.ox, self.oy, self.s = ox, oy, scale

    def sub(self, cx, cy, scale):
        """A context whose origin is (cx, cy) here and whose unit is `scale` of ours."""
        return Ctx(self.cv, self.pal, self.ox + cx * self.s, self.oy + cy * self.s,
                   self.s * scale)

    def P(self, x, y):
        return (self.ox + x * self.s, self.oy + y * self.s)

    def color(self, c):
        if isinstance(c, (list, tuple)):
            return tuple(c) if len(c) == 4 else tuple(c) + (255,)
        alpha = 255
        if "@" in c:  # "white@80": a palette colour at an opacity in percent
            c, pct = c.split("@")
            alpha = round(int(pct) * 255 / 100)
        hexv = self.pal.get(c, c)
        if not hexv.startswith("#"):
            raise KeyError(f"unknown colour {c!r}")
        hexv = hexv[1:]
        rgb = tuple(int(hexv[i:i + 2], 16) for i in (0, 2, 4))
        return rgb + (alpha,)

    # shapes in local units
    def circle(self, x, y, r):
        cx, cy = self.P(x, y)
        return Circle(cx, cy, r * self.s)

    def ellipse(self, x, y, rx, ry):
        cx, cy = self.P(x, y)
        return Ellipse(cx, cy, rx * self.s, ry * self.s)

    def rrect(self, x0, y0, x1, y1, r=0.0):
        a, b = self.P(x0, y0)
        c, d = self.P(x1, y1)
        return RRect(a, b, c, d, r * self.s)

    def poly(self, *contours):
        return Poly(*[[self.P(x, y) for x, y in pts] for pts in contours])

    def ring(self, x, y, r, w):
        return self.circle(x, y, r) - self.circle(x, y, r - w)

    def capsule(self, p, q, w):
        """A segment of width w with round ends."""
        (x0, y0), (x1, y1) = p, q
        dx, dy = x1 - x0, y1 - y0
        ln = math.hypot(dx, dy) or 1e-9
        nx, ny = -dy / ln * w / 2, dx / ln * w / 2
        body = self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                          (x0 - nx, y0 - ny)])
        return Union([body, self.circle(x0, y0, w / 2), self.circle(x1, y1, w / 2)])

    def stroke(self, pts, w):
        return Union([self.capsule(pts[i], pts[i + 1], w) for i in range(len(pts) - 1)])

    def fill(self, shape, c):
        self.cv.fill(shape, self.color(c))

    def erase(self, shape):
        self.cv.erase(shape)


def arc(cx, cy, rx, ry, a0, a1, steps=None):
    """Points along an ellipse arc; angles in degrees, y pointing down (90 is straight down)."""
    steps = steps or max(6, int(abs(a1 - a0) / 8))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotate(pts, cx, cy, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


# --------------------------------------------------------------------------------------------
# Stroke digits (and "x") for numbers on icons: strokes in a 0.6 x 1 box, y down.

DIGITS = {
    "0": [arc(0.3, 0.5, 0.3, 0.5, 0, 360, 48)],
    "1": [[(0.1, 0.2), (0.34, 0.0), (0.34, 1.0)]],
    "2": [arc(0.3, 0.28, 0.28, 0.28, 195, 395, 24) + [(0.02, 1.0), (0.6, 1.0)]],
    "3": [arc(0.3, 0.25, 0.25, 0.25, 200, 450, 24), arc(0.3, 0.75, 0.3, 0.25, 270, 520, 24)],
    "4": [[(0.46, 1.0), (0.46, 0.0), (0.0, 0.68), (0.6, 0.68)]],
    "5": [[(0.56, 0.0), (0.1, 0.0), (0.05, 0.47)] + arc(0.3, 0.68, 0.3, 0.32, 215, 515, 28)],
    "6": [arc(0.3, 0.69, 0.3, 0.31, 0, 360, 40), arc(0.62, 0.69, 0.62, 0.69, 180, 252, 12)],
    "7": [[(0.0, 0.0), (0.6, 0.0), (0.18, 1.0)]],
    "8": [arc(0.3, 0.25, 0.24, 0.25, 0, 360, 36), arc(0.3, 0.74, 0.3, 0.26, 0, 360, 40)],
    "x": [[(0.05, 0.35), (0.55, 1.0)], [(0.55, 0.35), (0.05, 1.0)]],
}
DIGITS["9"] = [[(0.6 - x, 1.0 - y) for x, y in s] for s in DIGITS["6"]]


def text_shape(ctx, text, cx, cy, height, weight=0.17):
    """Shape of `text` (digits and "x") centred on (cx, cy), glyphs `height` tall."""
    adv = 0.6 * height + 0.22 * height
    total = adv * len(text) - 0.22 * height
    x = cx - total / 2
    parts = []
    for ch in text:
        for strokes in DIGITS[ch]:
            pts = [(x + px * height, cy - height / 2 + py * height) for px, py in strokes]
            parts.append(ctx.stroke(pts, weight * height))
        x += adv
    return Union(parts)


# --------------------------------------------------------------------------------------------
# Glyphs: pictograms drawn in a box from -32 to 32 around the origin. `fg` is the main colour,
# `ac` the accent (details cut into or laid on the main shape).


def g_coin(c, fg, ac):
    c.fill(c.circle(0, 2, 28), ac)  # rim shadow
    c.fill(c.circle(0, 0, 28), fg)
    c.fill(c.ring(0, 0, 22, 3), ac)
    # "$": an S made of two arcs plus a bar
    s = Union([c.stroke(arc(0, -6.5, 8.5, 6.5, -30, -270, 18), 5),
               c.stroke(arc(0, 6.5, 8.5, 6.5, -90, 150, 18), 5),
               c.capsule((0, -17), (0, 17), 4)])
    c.fill(s, ac)


def g_document(c, fg, ac, seal=None):
    body = c.poly([(-20, -28), (10, -28), (22, -16), (22, 28), (-20, 28)])
    c.fill(c.rrect(-20, -28, 22, 28, 4) & body, fg)
    c.fill(c.poly([(10, -28), (10, -16), (22, -16)]), ac)
    for i, w in enumerate((26, 30, 30, 20)):
        y = -12 + i * 9
        c.fill(c.capsule((-12, y), (-12 + w * (0.9 if i else 0.6), y), 4), ac)
    if seal:
        c.fill(c.circle(12, 18, 13), "white")
        c.fill(c.circle(12, 18, 10.5), seal)
        c.fill(c.poly(star_points(12, 18, 7, 3)), "white")


def g_person(c, fg, ac):
    c.fill(c.circle(0, -14, 13), fg)
    c.fill(c.rrect(-24, 4, 24, 40, 18) & c.rrect(-40, 0, 40, 30), fg)
    c.fill(c.poly([(-5, 4), (5, 4), (0, 10)]), ac)  # tie knot
    c.fill(c.poly([(0, 9), (4, 22), (0, 28), (-4, 22)]), ac)


def g_clock(c, fg, ac):
    c.fill(c.circle(0, 0, 28), fg)
    c.fill(c.ring(0, 0, 28, 4), ac)
    for i in range(12):
        a = math.radians(i * 30)
        r0 = 19 if i % 3 == 0 else 21
        c.fill(c.capsule((r0 * math.cos(a), r0 * math.sin(a)),
                         (22 * math.cos(a), 22 * math.sin(a)), 3), ac)
    c.fill(c.capsule((0, 0), (0, -15), 5), ac)
    c.fill(c.capsule((0, 0), (11, 6), 5), ac)
    c.fill(c.circle(0, 0, 4), ac)


def g_folders(c, fg, ac):
    # a folder full of papers
    c.fill(c.rrect(-20, -28, 14, 4, 3), ac)
    c.fill(c.rrect(-12, -22, 22, 4, 3), fg)
    c.fill(c.capsule((-6, -15), (14, -15), 3) | c.capsule((-6, -8), (10, -8), 3), ac)
    c.fill(c.rrect(-28, -12, -4, 2, 4), fg)
    c.fill(c.rrect(-28, -4, 28, 28, 5), fg)
    c.fill(c.rrect(-28, -5, 28, -2.5), ac)


def g_arrow_up(c, fg, ac):
    c.fill(c.poly([(0, -28), (26, 0), (10, 0), (10, 26), (-10, 26), (-10, 0), (-26, 0)]), fg)


def g_toilet(c, fg, ac):
    # man (left) and woman (right) with a divider
    c.fill(c.circle(-15, -21, 7), fg)
    c.fill(c.rrect(-25, -11, -5, 8, 5), fg)
    c.fill(c.rrect(-23, 2, -16.5, 30, 3) | c.rrect(-13.5, 2, -7, 30, 3), fg)
    c.fill(c.circle(15, -21, 7), fg)
    c.fill(c.poly([(8, -11), (22, -11), (28, 12), (2, 12)]), fg)
    c.fill(c.rrect(9, 8, 14, 30, 2.5) | c.rrect(16, 8, 21, 30, 2.5), fg)
    c.fill(c.rrect(-1.5, -28, 1.5, 30, 1.5), fg)


def g_cup(c, fg, ac):
    c.fill(c.ring(17, 4, 11, 5), fg)
    c.fill(c.rrect(-24, -6, 18, 24, 10) & c.rrect(-24, -6, 18, 40), fg)
    c.fill(c.rrect(-24, -6, 18, 3), fg)
    c.fill(c.rrect(-30, 27, 28, 32, 2.5), fg)
    for x in (-13, -3, 7):
        c.fill(c.stroke(arc(x, -20, 3, 6, -90, 90, 10) + arc(x, -8, 3, 6, 270, 90, 10)[1:], 3.2)
               & c.rrect(-30, -32, 30, -12), fg)


def g_dumbbell(c, fg, ac):
    c.fill(c.rrect(-18, -3.5, 18, 3.5, 2), fg)
    for sx in (-1, 1):
        c.fill(c.rrect(sx * 14, -18, sx * 22, 18, 3), fg)
        c.fill(c.rrect(sx * 23, -12, sx * 29, 12, 3), fg)


def g_table(c, fg, ac):
    # top view: a round meeting table with six chairs around it
    c.fill(c.circle(0, 0, 16), fg)
    for i in range(6):
        a = math.radians(i * 60 + 30)
        c.fill(c.circle(27 * math.cos(a), 27 * math.sin(a), 6.5), fg)


def g_flag(c, fg, ac):
    c.fill(c.rrect(-24, -28, -18, 30, 3), fg)
    wave = arc(3, -18, 20, 5, 180, 360, 16)
    wave2 = arc(3, 8, 20, 5, 0, -180, 16)
    c.fill(c.poly([(-18, -22)] + [(x + 4, y) for x, y in wave] + [(x + 4, y) for x, y in wave2]
                  + [(-18, 6)]), fg)
    c.fill(c.poly(star_points(6, -7, 9, 3.8)), ac)
    c.fill(c.rrect(-30, 26, -12, 31, 2.5), fg)


def g_plate(c, fg, ac):
    c.fill(c.circle(0, 2, 20), fg)
    c.fill(c.ring(0, 2, 14, 2.5), ac)
    # fork (left)
    c.fill(c.rrect(-30.5, -4, -26.5, 28, 2), fg)
    c.fill(c.rrect(-33, -26, -24, -2, 3) - c.rrect(-31.2, -27, -30, -10)
           - c.rrect(-27, -27, -25.8, -10), fg)
    # knife (right)
    c.fill(c.rrect(26.5, -4, 30.5, 28, 2), fg)
    c.fill(c.poly([(26.5, -2)] + arc(26.5, -4, 5, 22, -90, 0, 10)[::-1][:-1] + [(26.5, -26)]),
           fg)


def g_star(c, fg, ac):
    c.fill(c.poly(star_points(0, 2, 30, 13)), fg)


def g_gem(c, fg, ac):
    outline = [(-16, -22), (16, -22), (30, -6), (0, 28), (-30, -6)]
    c.fill(c.poly(outline), fg)
    c.fill(c.poly([(-16, -22), (0, -6), (-30, -6)]), "white@35")
    c.fill(c.poly([(16, -22), (30, -6), (0, -6)]), "white@15")
    c.fill(c.poly([(-30, -6), (0, -6), (0, 28)]), "white@25")
    c.fill(c.poly([(0, -6), (30, -6), (0, 28)]), "navy@15")
    c.fill(c.poly([(-16, -22), (16, -22), (0, -6)]), "white@50")


def g_xp(c, fg, ac):
    c.fill(c.poly([(0, -30), (26, -15), (26, 15), (0, 30), (-26, 15), (-26, -15)]), fg)
    c.fill(c.poly([(0, -24), (21, -12), (21, 12), (0, 24), (-21, 12), (-21, -12)]), ac)
    c.fill(c.poly(star_points(0, 1.5, 17, 7.5)), fg)


def g_paper_stack(c, fg, ac):
    c.fill(c.rrect(-16, -22, 26, 28, 4), ac)
    c.fill(c.rrect(-20, -26, 22, 24, 4), "grey_light")
    c.fill(c.rrect(-24, -30, 18, 20, 4), fg)
    for i, w in enumerate((22, 28, 28, 16)):
        y = -18 + i * 9
        c.fill(c.capsule((-16, y), (-16 + w, y), 4), ac)


def g_thumb(c, fg, ac):
    c.fill(c.rrect(-28, -4, -16, 28, 3), fg)  # cuff
    c.fill(c.rrect(-12, -4, 22, 28, 6), fg)
    for i in range(3):
        y = 1 + i * 9
        c.fill(c.rrect(14, y, 28, y + 8, 4), fg)
    c.fill(c.capsule((-6, -2), (4, -26), 11), fg)
    c.fill(c.rrect(-14.5, -4, -13.5, 28), ac)


def g_fast_forward(c, fg, ac):
    c.fill(c.poly([(-28, -18), (0, 0), (-28, 18)]) | c.poly([(0, -18), (28, 0), (0, 18)]), fg)


def g_boost(c, fg, ac):
    s = c.sub(0, -10, 0.62)
    g_fast_forward(s, fg, ac)
    c.fill(text_shape(c, "x2", 0, 17, 18, 0.2), fg)


def g_lock(c, fg, ac):
    c.fill(c.stroke(arc(0, -8, 13, 14, 180, 360, 24), 6.5) | c.rrect(-16.25, -8, -9.75, 2)
           | c.rrect(9.75, -8, 16.25, 2), ac)
    c.fill(c.rrect(-22, -4, 22, 30, 6), fg)
    c.fill(c.circle(0, 8, 5) | c.poly([(-3, 9), (3, 9), (4, 21), (-4, 21)]), ac)


def g_bell(c, fg, ac):
    c.fill(c.circle(0, -22, 4.5) | c.rrect(-2.5, -20, 2.5, -14), fg)
    c.fill(c.ellipse(0, 8, 26, 24) & c.rrect(-40, -40, 40, 8), fg)
    c.fill(c.rrect(-30, 11, 30, 18, 3.5), fg)
    c.fill(c.stroke(arc(0, 8, 18, 16, 200, 240, 6), 3.5), ac)
    c.fill(c.rrect(-24, 21, 24, 26, 2.5), fg)


def g_cross(c, fg, ac):
    c.fill(c.capsule((-15, -15), (15, 15), 9) | c.capsule((15, -15), (-15, 15), 9), fg)


def g_check(c, fg, ac):
    c.fill(c.stroke([(-18, 0), (-6, 13), (19, -13)], 9), fg)


def g_gear(c, fg, ac):
    teeth = []
    for i in range(8):
        teeth.append(rotate([(-6, -29), (6, -29), (7, -18), (-7, -18)], 0, 0, i * 45))
    c.fill(Union([c.circle(0, 0, 22)] + [c.poly(t) for t in teeth]) - c.circle(0, 0, 9), fg)


def g_note(c, fg, ac):
    c.fill(c.ellipse(-13, 18, 10, 8), fg)
    c.fill(c.ellipse(17, 12, 10, 8), fg)
    c.fill(c.rrect(-7, -24, -2, 18) | c.rrect(23, -30, 28, 12), fg)
    c.fill(c.poly([(-7, -24), (28, -30), (28, -20), (-7, -14)]), fg)


def g_speaker(c, fg, ac):
    c.fill(c.rrect(-28, -9, -14, 9, 2) | c.poly([(-18, -9), (0, -24), (0, 24), (-18, 9)]), fg)
    c.fill(c.stroke(arc(2, 0, 10, 10, -50, 50, 10), 4.5), fg)
    c.fill(c.stroke(arc(2, 0, 20, 20, -50, 50, 14), 4.5), fg)


def g_vibrate(c, fg, ac):
    c.fill(c.rrect(-11, -24, 11, 24, 5), fg)
    c.fill(c.rrect(-7, -18, 7, 14, 1.5), ac)
    c.fill(c.circle(0, 19, 2), ac)
    for sx in (-1, 1):
        c.fill(c.stroke([(sx * 17, -14), (sx * 22, -7), (sx * 17, 0), (sx * 22, 7), (sx * 17, 14)],
                        3.5), fg)
        c.fill(c.stroke([(sx * 26, -8), (sx * 30, -2), (sx * 26, 4)], 3.5), fg)


def g_skill(c, fg, ac):
    # a light bulb: ideas for the office
    c.fill(c.circle(0, -8, 19), fg)
    c.fill(c.poly([(-11, 4), (11, 4), (8, 18), (-8, 18)]), fg)
    c.fill(c.rrect(-8, 20, 8, 24, 2) | c.rrect(-6, 26, 6, 30, 2), fg)
    c.fill(c.stroke([(-6, 14), (-6, 2), (0, -6), (6, 2), (6, 14)], 3), ac)


def g_hand(c, fg, ac):
    """A pointing hand, index finger up; `ac` is the outline colour."""
    def parts(d):
        return Union([
            c.capsule((-2, -22), (-2, 6), 11 + 2 * d),                    # index finger
            c.rrect(-9 - d, -2 - d, 22 + d, 30 + d, 8 + d),               # palm and fingers
            c.capsule((-10, 8), (-19, -2), 10 + 2 * d),                   # thumb
            c.rrect(-7 - d, 26 - d, 20 + d, 34 + d, 3 + d),               # cuff
        ])
    c.fill(parts(3.5), ac)
    c.fill(parts(0), fg)
    for x in (7.5, 15.5):
        c.fill(c.rrect(x - 0.9, 2, x + 0.9, 14, 0.9), ac)
    c.fill(c.rrect(-7, 24.5, 20, 26.5), ac)


GLYPHS = {
    "coin": g_coin, "document": g_document, "person": g_person, "clock": g_clock,
    "folders": g_folders, "arrow_up": g_arrow_up, "toilet": g_toilet, "cup": g_cup,
    "dumbbell": g_dumbbell, "table": g_table, "flag": g_flag, "plate": g_plate,
    "star": g_star, "gem": g_gem, "xp": g_xp, "paper_stack": g_paper_stack, "thumb": g_thumb,
    "fast_forward": g_fast_forward, "boost": g_boost, "lock": g_lock, "bell": g_bell,
    "cross": g_cross, "check": g_check, "gear": g_gear, "note": g_note, "speaker": g_speaker,
    "vibrate": g_vibrate, "skill": g_skill, "hand": g_hand,
}


def draw_glyph(ctx, spec):
    name = spec["glyph"]
    fn = GLYPHS.get(name)
    if fn is None:
        raise KeyError(f"unknown glyph {name!r}")
    kwargs = {}
    if "seal" in spec:
        kwargs["seal"] = spec["seal"]
    fn(ctx, spec.get("fg", "white"), spec.get("ac", "navy"), **kwargs)


# --------------------------------------------------------------------------------------------
# Recipes: a sprite's "recipe" names one of these; the rest of its entry are their parameters.


def shade(pal, name):
    return pal.get(name + "_dark", name) if not name.startswith("#") else name


def r_badge(ctx, sp, w, h):
    """A round flat badge with a darker lip and a glyph; optional up arrow and number tag."""
    pal = ctx.pal
    c = ctx.sub(w / 2, h / 2, min(w, h) / 128)
    bg = sp["bg"]
    c.fill(c.circle(0, 4, 60), shade(pal, bg))
    c.fill(c.circle(0, 0, 58), bg)
    c.fill(c.circle(0, 0, 58) - c.circle(0, 5, 58), "white@18")  # light rim on top
    g = c.sub(0, sp.get("glyph_dy", 0), sp.get("glyph_scale", 1.25))
    draw_glyph(g, {"glyph": sp["glyph"], "fg": sp.get("fg", "white"),
                   "ac": sp.get("ac", shade(pal, bg)), **({"seal": sp["seal"]}
                                                             if "seal" in sp else {})})
    if sp.get("up"):
        u = c.sub(-38, -38, 0.62)
        u.fill(u.circle(0, 3, 30), "green_dark")
        u.fill(u.circle(0, 0, 30), "green")
        g_arrow_up(u.sub(0, 0, 0.8), "white", "green_dark")
    if "number" in sp:
        text = str(sp["number"])
        u = c.sub(38, 38, 1.0)
        r = 20 if len(text) == 1 else 23
        u.fill(u.circle(0, 2, r + 2), "navy")
        u.fill(u.circle(0, 0, r), "white")
        u.fill(text_shape(u, text, 0, 0, 22, 0.19), "navy")


def r_face(ctx, sp, w, h):
    """A round face for the approval rating: `mood` 0 (glum) to 4 (glad) sets the mouth's
    curve, the brows and the cheeks; `bg` the face colour."""
    c = ctx.sub(w / 2, h / 2, min(w, h) / 128)
    mood = sp["mood"]
    bg = sp["bg"]
    c.fill(c.circle(0, 4, 60), shade(ctx.pal, bg))
    c.fill(c.circle(0, 0, 58), bg)
    c.fill(c.circle(0, 0, 58) - c.circle(0, 5, 58), "white@18")
    ink = "navy"
    # Eyes, narrowed by a glad mood.
    ry = 9 - mood
    for x in (-20, 20):
        c.fill(c.ellipse(x, -12, 7, ry), ink)
    # Brows slant down to the middle when glum and lift when glad.
    tilt = (2 - mood) * 4
    c.fill(c.stroke([(-30, -30 - tilt), (-10, -30 + tilt)], 5), ink)
    c.fill(c.stroke([(10, -30 + tilt), (30, -30 - tilt)], 5), ink)
    # The mouth: a frown, a flat line or a smile, from a curve of (mood - 2).
    bend = (mood - 2) * 9
    pts = [(x, 24 + bend * (1 - (x / 24.0) ** 2)) for x in range(-24, 25, 4)]
    c.fill(c.stroke(pts, 7), ink)
    if mood >= 3:
        for x in (-36, 36):
            c.fill(c.ellipse(x, 12, 9, 6), "pink@70")


def r_object(ctx, sp, w, h):
    """A glyph on its own, filling the sprite (HUD currency icons and the like)."""
    c = ctx.sub(w / 2, h / 2, min(w, h) / 64 * sp.get("scale", 0.95))
    draw_glyph(c, sp)


def r_rounded_rect(ctx, sp, w, h):
    """A flat rounded rectangle (nine-slice panels, bar backs and fills); `outline` keeps only
    a frame of that width; `lip` adds a darker bottom edge of that height."""
    r = sp.get("radius", 0)
    lip = sp.get("lip", 0)
    color = sp.get("color", "white")
    c = ctx.sub(0, 0, 1)
    if lip:
        c.fill(c.rrect(0, lip, w, h, r), sp.get("lip_color", shade(ctx.pal, color)))
    body = c.rrect(0, 0, w, h - lip, r)
    if "outline" in sp:
        t = sp["outline"]
        body = body - c.rrect(t, t, w - t, h - lip - t, max(0, r - t))
    c.fill(body, color)
    if sp.get("shine"):
        c.fill(c.rrect(r * 0.6, lip * 0.5 + 3, w - r * 0.6, (h - lip) * 0.42, r * 0.6),
               "white@20")


def r_circle(ctx, sp, w, h):
    c = ctx.sub(w / 2, h / 2, 1)
    shape = c.circle(0, 0, min(w, h) / 2 - sp.get("inset", 0))
    if "ring" in sp:
        shape = shape - c.circle(0, 0, min(w, h) / 2 - sp.get("inset", 0) - sp["ring"])
    c.fill(shape, sp.get("color", "white"))


def r_toggle(ctx, sp, w, h):
    c = ctx.sub(0, 0, 1)
    on = sp["on"]
    track = "green" if on else "grey"
    r = h / 2 - 4
    c.fill(c.rrect(4, 6, w - 4, h - 2, r), shade(ctx.pal, track))
    c.fill(c.rrect(4, 4, w - 4, h - 4, r), track)
    kx = w - 4 - r if on else 4 + r
    c.fill(c.circle(kx, h / 2 + 2, r - 5), "navy@25")
    c.fill(c.circle(kx, h / 2, r - 5), "white")
    mark = c.sub(4 + r if on else w - 4 - r, h / 2, (r - 5) / 30)
    if on:
        g_check(mark, "white", "white")
    else:
        mark.fill(mark.ring(0, 0, 13, 6), "white")


def r_star(ctx, sp, w, h):
    c = ctx.sub(w / 2, h / 2, min(w, h) / 64)
    filled = sp["filled"]
    c.fill(c.poly(star_points(0, 2.5, 31, 15)), "gold_dark" if filled else "grey")
    c.fill(c.poly(star_points(0, 0, 31, 15)), "gold" if filled else "grey_light")
    if filled:
        c.fill(c.poly(star_points(0, 0, 31, 15)) & c.rrect(-40, -40, 40, -4), "white@22")


def r_arrow(ctx, sp, w, h):
    """A bold arrow pointing down, with an outline, for the guide."""
    c = ctx.sub(w / 2, h / 2, min(w, h) / 128)
    pts = [(-20, -56), (20, -56), (20, 2), (46, 2), (0, 54), (-46, 2), (-20, 2)]
    out = [(-26, -62), (26, -62), (26, -4), (60, -4), (0, 63), (-60, -4), (-26, -4)]
    c.fill(c.poly(out), sp.get("ac", "navy"))
    c.fill(c.poly(pts), sp.get("fg", "gold"))
    c.fill(c.poly([(-20, -56), (-8, -56), (-8, 2), (-20, 2)]), "white@30")


def r_bubble_tail(ctx, sp, w, h):
    c = ctx.sub(0, 0, 1)
    c.fill(c.poly([(0, 0), (w, 0), (w / 2 + 2, h), (w / 2 - 2, h)]), sp.get("color", "white"))


RECIPES = {
    "badge": r_badge, "face": r_face, "object": r_object, "rounded_rect": r_rounded_rect, "circle": r_circle,
    "toggle": r_toggle, "star": r_star, "arrow": r_arrow, "bubble_tail": r_bubble_tail,
}


def render(name, sp, palette):
    w, h = sp["size"]
    cv = Canvas(w, h)
    ctx = Ctx(cv, palette, 0, 0, SS)
    recipe = RECIPES.get(sp["recipe"])
    if recipe is None:
        raise KeyError(f"{name}: unknown recipe {sp['recipe']!r}")
    recipe(ctx, sp, w, h)
    return cv.downscale()


# --------------------------------------------------------------------------------------------
# Names: the manifest's sprites, its patterns filled from the station table, and the check
# against the tables.


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def station_ids(config_dir, which):
    rows = read_csv(os.path.join(config_dir, "Station.csv"))
    if which == "office":
        return [int(r["id"]) for r in rows if r["roomType"].strip() == "0"]
    if which == "all":
        return [int(r["id"]) for r in rows]
    raise KeyError(f"unknown station set {which!r}")


def expand(manifest, config_dir):
    sprites = {}
    for name, sp in manifest["sprites"].items():
        sprites[name] = sp
    for pat in manifest.get("patterns", []):
        for sid in station_ids(config_dir, pat["stations"]):
            sp = {k: v for k, v in pat.items() if k not in ("name", "stations")}
            sp["number"] = sid
            sprites[pat["name"].format(station=sid)] = sp
    return sprites


def table_icon_names(config_dir):
    """Every icon name the shipped tables reference, patterns filled as the skills panel does."""
    names = set()
    for path in sorted(glob.glob(os.path.join(config_dir, "*.csv"))):
        with open(path, encoding="utf-8") as f:
            names.update(re.findall(r"icon_[A-Za-z0-9_*]+", f.read()))
    skills = {r["id"]: r["ui_icon"] for r in read_csv(os.path.join(config_dir, "Skill.csv"))}
    out = {n for n in names if "*" not in n}
    for row in read_csv(os.path.join(config_dir, "Skill_Up.csv")):
        icon = skills.get(row["skill"], "")
        if icon:
            out.add(icon.replace("*StationNumber*", row["skill_object"].strip()))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(root, "data", "sprites"))
    ap.add_argument("--config", default=os.path.join(root, "data", "config"))
    ap.add_argument("--manifest", default=os.path.join(here, "sprites.json"))
    ap.add_argument("--only", nargs="*", help="draw only these names (for quick looks)")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()

    with open(args.manifest, encoding="utf-8") as f:
        manifest = json.load(f)
    palette = manifest["palette"]
    sprites = expand(manifest, args.config)

    missing = sorted(table_icon_names(args.config) - set(sprites))
    if missing:
        print("sprites.json has no recipe for: " + ", ".join(missing), file=sys.stderr)
        return 1

    os.makedirs(args.out, exist_ok=True)
    for name in sorted(sprites):
        if args.only and name not in args.only:
            continue
        sp = sprites[name]
        w, h = sp["size"]
        write_png(os.path.join(args.out, name + ".png"), w, h, render(name, sp, palette))
        border_path = os.path.join(args.out, name + ".json")
        if "border" in sp:
            with open(border_path, "w", encoding="utf-8") as f:
                json.dump({"border": sp["border"]}, f)
                f.write("\n")
        elif os.path.exists(border_path):
            os.remove(border_path)
        if not args.quiet:
            print(f"{name}: {w}x{h}")
    if not args.quiet:
        print(f"{len(sprites)} sprites in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
