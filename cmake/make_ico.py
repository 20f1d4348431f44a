#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) holding the given PNG images as they are (Windows Vista and
later, and Wine, read PNG images inside icons). Needs only the standard library.

Usage: make_ico.py OUTPUT.ico IMAGE.png [IMAGE.png ...]
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if data[:8] != PNG_SIGNATURE or data[12:16] != b"IHDR":
        sys.exit(f"make_ico.py: {name} is no PNG image")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make_ico.py: {name} is {width} x {height}; an icon image is 256 x 256 at most")
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    images = []
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        images.append((png_size(data, name), data))
    # ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images; 256 is written as 0.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for (width, height), data in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset)
        bodies += data
        offset += len(data)
    with open(sys.argv[1], "wb") as f:
        f.write(header + entries + bodies)


if __name__ == "__main__":
    main()
