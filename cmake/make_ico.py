#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) of a program's square PNG image at the sizes Windows asks
for: 16, 32, 48 and 256 pixels. The image's own size goes in as it is; a smaller size is the
image scaled down by averaging (with alpha), a larger one scaled up by repeating pixels (nearest
neighbour), which keeps pixel art crisp. The images are PNG, which Windows Vista and later, and
Wine, read inside icons. Needs only the standard library.

Usage: make_ico.py OUTPUT.ico IMAGE.png
"""
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
ICON_SIZES = (16, 32, 48, 256)


def fail(message):
    sys.exit(f"make_ico.py: {message}")


def chunks(data, name):
    if data[:8] != PNG_SIGNATURE:
        fail(f"{name} is no PNG image")
    at = 8
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data, name):
    """The image's width, height and rows of RGBA bytes (8-bit RGB or RGBA, not interlaced)."""
    header, compressed = None, b""
    for kind, body in chunks(data, name):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    if header is None:
        fail(f"{name} has no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail(f"{name}: only 8-bit RGB or RGBA images without interlacing are read")
    channels = 4 if colour == 6 else 3
    stride = width * channels
    raw = zlib.decompress(compressed)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, corner)) & 0xFF
            elif kind != 0:
                fail(f"{name}: unknown row filter {kind}")
        previous = row
        if channels == 3:
            row = bytearray(b"".join(bytes(row[x:x + 3]) + b"\xff" for x in range(0, stride, 3)))
        rows.append(row)
    return width, height, rows


def encode_png(size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scaled_up(rows, source, size):
    """Each pixel of the new size takes the pixel of the image that its centre lies on."""
    def on(i):
        return (2 * i + 1) * source // (2 * size)

    return [bytearray(b"".join(bytes(rows[on(y)][4 * on(x):4 * on(x) + 4]) for x in range(size)))
            for y in range(size)]


def scaled_down(rows, source, size):
    """Each pixel of the new size is the average of the block it covers, its colour weighted by
    alpha so that transparent pixels lend it none."""
    factor = source // size
    result = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            pixels = [rows[y * factor + j][4 * (x * factor + i):4 * (x * factor + i) + 4]
                      for j in range(factor) for i in range(factor)]
            alpha = sum(p[3] for p in pixels)
            for c in range(3):
                row.append((sum(p[c] * p[3] for p in pixels) + alpha // 2) // alpha if alpha else 0)
            row.append((alpha + len(pixels) // 2) // len(pixels))
        result.append(row)
    return result


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    name = sys.argv[2]
    with open(name, "rb") as f:
        data = f.read()
    width, height, rows = decode_png(data, name)
    if width != height or width > 256:
        fail(f"{name} is {width} x {height}; the image must be square, 256 x 256 at most")
    images = []
    for size in ICON_SIZES:
        if size == width:
            images.append((size, data))
        elif size > width:
            images.append((size, encode_png(size, scaled_up(rows, width, size))))
        elif width % size == 0:
            images.append((size, encode_png(size, scaled_down(rows, width, size))))
        else:
            fail(f"{name} is {width} x {width}; it cannot be scaled down to {size} evenly")
    # ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images; 256 is written as 0.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for size, png in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset)
        bodies += png
        offset += len(png)
    with open(sys.argv[1], "wb") as f:
        f.write(header + entries + bodies)


if __name__ == "__main__":
    main()
