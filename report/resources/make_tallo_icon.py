#!/usr/bin/env python3
"""Draws the report program's "TALLO" icon (32 x 32, a bar chart over tally marks) and writes it
as tallo_icon.png and as the byte array of tallo_icon_data.cpp. Needs only the standard library.

Usage: make_tallo_icon.py [OUTPUT_DIRECTORY]   (default: the script's own directory)
"""
import os
import struct
import sys
import zlib

SIZE = 32
CLEAR = (0, 0, 0, 0)
PAPER = (250, 248, 235, 255)
EDGE = (40, 40, 60, 255)
BARS = [(200, 40, 40, 255), (40, 120, 200, 255), (40, 160, 70, 255), (230, 170, 30, 255)]
INK = (30, 30, 30, 255)


def draw():
    pixels = [[CLEAR for _ in range(SIZE)] for _ in range(SIZE)]

    def fill(x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                pixels[y][x] = colour

    # A sheet of paper with a dark edge.
    fill(2, 1, 30, 31, EDGE)
    fill(3, 2, 29, 30, PAPER)
    # Four bars standing on a base line.
    heights = [9, 15, 11, 18]
    for i, (height, colour) in enumerate(zip(heights, BARS)):
        x = 6 + i * 5
        fill(x, 21 - height, x + 4, 21, colour)
    fill(5, 21, 27, 22, INK)
    # Tally marks below: four strokes and a slash across them.
    for i in range(4):
        fill(8 + i * 3, 24, 9 + i * 3, 29, INK)
    for i in range(15):
        x, y = 5 + i, 29 - (i * 6) // 14
        fill(x, y - 1, x + 1, y + 1, BARS[0])
    return pixels


def png_bytes(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in pixels)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def cpp_source(data):
    lines = []
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join("0x%02x" % b for b in data[i:i + 16]) + ",")
    return ("// The \"TALLO\" icon as PNG bytes. Written by make_tallo_icon.py; do not edit.\n"
            "#include \"resources/tallo_icon.h\"\n\n"
            "const unsigned char TalloIconPng[] = {\n" + "\n".join(lines) + "\n};\n"
            "const std::size_t TalloIconPngSize = sizeof TalloIconPng;\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    data = png_bytes(draw())
    with open(os.path.join(out, "tallo_icon.png"), "wb") as f:
        f.write(data)
    with open(os.path.join(out, "tallo_icon_data.cpp"), "w") as f:
        f.write(cpp_source(data))


if __name__ == "__main__":
    main()
