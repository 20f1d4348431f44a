#!/usr/bin/env python3
"""Draws the counting program's icon "TALLO" (32 x 32: a raised button bearing a tally of five)
and writes it as tally_icon.png and as the byte array of tally_icon_data.cpp. Needs only the
standard library.

Usage: make_tally_icon.py [OUTPUT_DIRECTORY]   (default: the script's own directory)
"""
import os
import struct
import sys
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
LIGHT = (235, 240, 250, 255)
FACE = (60, 110, 190, 255)
SHADOW = (25, 45, 90, 255)
MARK = (255, 255, 255, 255)
STRIKE = (250, 200, 40, 255)


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(SIZE, y1)):
            for x in range(max(0, x0), min(SIZE, x1)):
                pixels[y][x] = colour

    # The button: a dark edge at the bottom right, a light one at the top left, the face inside.
    fill(2, 2, 31, 31, SHADOW)
    fill(1, 1, 29, 29, LIGHT)
    fill(3, 3, 29, 29, FACE)
    # Four upright strokes and one across them.
    for i in range(4):
        fill(8 + i * 5, 8, 10 + i * 5, 24, MARK)
    for i in range(22):
        x, y = 5 + i, 22 - (i * 12) // 21
        fill(x, y - 1, x + 1, y + 2, STRIKE)
    return pixels


def png_bytes(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def cpp_source(data):
    lines = [
        '// The "TALLO" icon as PNG bytes. Written by make_tally_icon.py; do not edit.',
        '#include "resources/tally_icon.h"',
        "",
        "const unsigned char TallyIconPng[] = {",
    ]
    for i in range(0, len(data), 16):
        lines.append("    " + " ".join("0x%02x," % b for b in data[i:i + 16]))
    lines += ["};", "const std::size_t TallyIconPngSize = sizeof TallyIconPng;", ""]
    return "\n".join(lines)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    data = png_bytes(draw())
    with open(os.path.join(out, "tally_icon.png"), "wb") as f:
        f.write(data)
    with open(os.path.join(out, "tally_icon_data.cpp"), "w") as f:
        f.write(cpp_source(data))


if __name__ == "__main__":
    main()
