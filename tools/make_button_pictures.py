#!/usr/bin/env python3
"""Draws the switch and choice button pictures under resources/UIReferences/: a raised rounded face
with a darker lip below and a soft highlight on top, in the game's palette. Standard library only."""
import struct
import sys
import zlib
from pathlib import Path

WIDTH, HEIGHT, RADIUS, LIP = 256, 96, 22, 7

PICTURES = {
    "ButtonGood": (0.26, 0.85, 0.47),  # a switch that is on
    "ButtonBad": (1.00, 0.32, 0.36),   # a switch that is off
    "ChoiceOn": (1.00, 0.55, 0.12),    # the chosen control scheme
    "ChoiceOff": (0.15, 0.20, 0.34),   # the other schemes
}


def inside(x, y, top, bottom):
    """Coverage (0..1) of pixel (x, y) by the rounded rectangle spanning rows top..bottom."""
    cx = min(max(x + 0.5, RADIUS), WIDTH - RADIUS)
    cy = min(max(y + 0.5, top + RADIUS), bottom - RADIUS)
    d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
    return min(max(RADIUS - d + 0.5, 0.0), 1.0)


def pixel(x, y, color):
    face = inside(x, y, 0, HEIGHT - LIP)
    lip = inside(x, y, LIP, HEIGHT)
    t = y / (HEIGHT - LIP)
    shade = 1.12 - 0.24 * t  # lighter at the top of the face
    if 4 <= y <= 10 and RADIUS // 2 <= x <= WIDTH - RADIUS // 2:
        shade += 0.12  # the highlight line
    rgb = [c * shade for c in color] if face > 0 else [c * 0.62 for c in color]
    alpha = max(face, lip)
    return bytes(int(min(max(c, 0.0), 1.0) * 255) for c in rgb) + bytes([int(alpha * 255)])


def png(color):
    rows = b"".join(b"\0" + b"".join(pixel(x, y, color) for x in range(WIDTH)) for y in range(HEIGHT))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(
        b"IEND", b"")


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/UIReferences")
    for name, color in PICTURES.items():
        (folder / f"{name}.png").write_bytes(png(color))


if __name__ == "__main__":
    main()
