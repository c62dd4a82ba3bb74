#!/usr/bin/env python3
"""Draws the game's UI pictures (resources/UIReferences/*.png) from simple shapes.

Only the standard library: each picture is a function of the pixel position, sampled 4x4 per pixel
for smooth edges, and written as an 8-bit RGBA PNG with zlib. Run it from the repository root:

    python3 tools/make_ui_pictures.py

The output is deterministic, so re-running it leaves the committed files unchanged.
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "UIReferences")
SAMPLES = 4  # per axis


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) with x, y in pixels; averaged over SAMPLES x SAMPLES points."""
    rows = []
    n = SAMPLES * SAMPLES
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = shade(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    # Premultiplied while averaging so transparent samples do not darken edges.
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / n
            row.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a) if acc[3] > 0 else (0, 0, 0, 0))
        rows.append(row)
    return rows


def hex_color(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def rounded_box_distance(x, y, cx, cy, half_w, half_h, radius):
    """Signed distance to a rounded rectangle (negative inside)."""
    qx = abs(x - cx) - (half_w - radius)
    qy = abs(y - cy) - (half_h - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    inside = min(max(qx, qy), 0.0)
    return outside + inside - radius


# ---- results pop-up backgrounds ---------------------------------------------------------------

def popup(top, bottom, trim, flag_dark, flag_light):
    width, height = 640, 400
    radius = 36.0

    def shade(x, y):
        d = rounded_box_distance(x, y, width / 2, height / 2, width / 2 - 2, height / 2 - 2, radius)
        if d > 0:
            return (0, 0, 0, 0)
        t = y / height
        color = mix(top, bottom, t)
        # A chequered band along the top edge: the finish line.
        band_top, band_bottom, cell = 26.0, 58.0, 16.0
        if band_top <= y < band_bottom:
            checker = (int(x // cell) + int((y - band_top) // cell)) % 2
            color = flag_light if checker else flag_dark
        # Soft diagonal speed stripes across the body.
        elif y >= band_bottom:
            stripe = ((x + y * 0.6) % 90.0) / 90.0
            if stripe < 0.18:
                color = mix(color, (1, 1, 1), 0.06)
        # Trim: a bright border just inside the edge.
        if d > -8:
            color = trim
        return color + (1.0,)

    return width, height, shade


# ---- icons ------------------------------------------------------------------------------------

def star(filled):
    size = 128
    c = size / 2
    outer, inner = 58.0, 24.0
    gold, gold_dark = hex_color("ffd23f"), hex_color("e09a00")
    empty, empty_edge = hex_color("3a4256"), hex_color("6b7590")

    def inside_star(x, y, r_out, r_in):
        angle = math.atan2(x - c, -(y - c))  # 0 at twelve o'clock, clockwise
        r = math.hypot(x - c, y - c)
        sector = math.pi / 5
        a = ((angle + sector) % (2 * sector)) - sector  # -sector..sector around the nearest point
        # Edge of the star between a point (r_out at a=0) and a valley (r_in at |a|=sector).
        px, py = r_out, 0.0
        vx, vy = r_in * math.cos(sector), r_in * math.sin(sector)
        # Radius of the edge line at this angle (intersection of the ray with segment point-valley).
        ang = abs(a)
        dx, dy = vx - px, vy - py
        denom = math.sin(ang) * dx - math.cos(ang) * dy
        edge = (px * dy - py * dx) / denom if abs(denom) > 1e-9 else r_out
        return r <= abs(edge)

    def shade(x, y):
        if inside_star(x, y, outer - 8, inner - 3):
            if filled:
                return mix(gold, gold_dark, (y - 10) / 110) + (1.0,)
            return empty + (1.0,)
        if inside_star(x, y, outer, inner):
            return (gold_dark if filled else empty_edge) + (1.0,)
        return (0, 0, 0, 0)

    return size, size, shade


def coin():
    size = 128
    c = size / 2
    rim, face, shine, mark = hex_color("c98a00"), hex_color("ffcc33"), hex_color("fff0a0"), hex_color("b37400")

    def shade(x, y):
        r = math.hypot(x - c, y - c)
        if r > 60:
            return (0, 0, 0, 0)
        if r > 50:
            return rim + (1.0,)
        color = mix(shine, face, (x + y) / (2 * size) * 1.6)
        # An embossed "C": a ring with a gap on the right.
        angle = math.degrees(math.atan2(y - c, x - c))
        if 22 <= r <= 34 and not (-40 < angle < 40):
            color = mark
        return color + (1.0,)

    return size, size, shade


def gem():
    size = 128
    c = size / 2
    light, mid, dark = hex_color("9ff0ff"), hex_color("2ec4f0"), hex_color("147aa8")

    def shade(x, y):
        dx, dy = x - c, y - c
        # A cut gem: a wide crown above a pointed pavilion.
        if -34 <= dy < -8:
            half = 30 + (dy + 34) * (26 / 26)
            if abs(dx) > half:
                return (0, 0, 0, 0)
            return (light if abs(dx) < half * 0.35 else mid) + (1.0,)
        if -8 <= dy <= 52:
            half = 56 * (1 - (dy + 8) / 60)
            if abs(dx) > half:
                return (0, 0, 0, 0)
            return (mid if dx < 0 else dark) + (1.0,)
        return (0, 0, 0, 0)

    return size, size, shade


def gas():
    size = 128
    body, body_dark, cap, drop = hex_color("ff5a4f"), hex_color("c8302a"), hex_color("3a3f4f"), hex_color("ffffff")

    def shade(x, y):
        # A jerry can: a rounded body, a spout at the top right, a handle cut-out and a drop mark.
        d = rounded_box_distance(x, y, 60, 72, 40, 46, 12)
        spout = rounded_box_distance(x, y, 94, 24, 9, 14, 4) <= 0 and y < 34
        if d > 0 and not spout:
            return (0, 0, 0, 0)
        if spout:
            return cap + (1.0,)
        if rounded_box_distance(x, y, 50, 38, 16, 6, 5) <= 0:
            return (0, 0, 0, 0)  # handle hole
        # The drop: a circle with a point on top.
        dx, dy = x - 60, y - 82
        in_drop = math.hypot(dx, dy) <= 16 or (dy < 0 and dy > -30 and abs(dx) <= 16 * (1 + dy / 30))
        if in_drop:
            return drop + (1.0,)
        return mix(body, body_dark, (x - 20) / 80) + (1.0,)

    return size, size, shade


PICTURES = {
    "popupGood": popup(hex_color("1f6fd1"), hex_color("0d2c66"), hex_color("ffd23f"),
                       hex_color("101317"), hex_color("f4f4f4")),
    "popupBad": popup(hex_color("4a4f63"), hex_color("1c1f2a"), hex_color("e0524a"),
                      hex_color("101317"), hex_color("b9bcc6")),
    "starOn": star(True),
    "starOff": star(False),
    "coin": coin(),
    "gem": gem(),
    "gas": gas(),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (width, height, shade) in PICTURES.items():
        path = os.path.join(OUT, name + ".png")
        write_png(path, width, height, render(width, height, shade))
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
