#!/usr/bin/env python3
"""Writes kalvora.ico (16 x 16 and 32 x 32, 4 bits per pixel) from the XPM pictures.

Usage: make-ico.py OUT.ico IN.xpm...   (each XPM uses only the 16 standard colours and None)

ImageMagick writes icons with transparency as 32-bit images; a 16-colour icon needs the
classic layout instead: a 4-bit colour bitmap plus a 1-bit transparency (AND) mask.
"""
import re
import struct
import sys

# The 16 standard colours in their Windows palette order; the index is the pixel value.
PALETTE = [
    "#000000", "#800000", "#008000", "#808000", "#000080", "#800080", "#008080", "#C0C0C0",
    "#808080", "#FF0000", "#00FF00", "#FFFF00", "#0000FF", "#FF00FF", "#00FFFF", "#FFFFFF",
]


def read_xpm(path):
    """Returns (width, height, rows) where rows hold palette indices or None (transparent)."""
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, ncolors, cpp = map(int, strings[0].split()[:4])
    colours = {}
    for line in strings[1:1 + ncolors]:
        key, fields = line[:cpp], line[cpp:].split()
        value = fields[fields.index("c") + 1].upper()
        colours[key] = None if value == "NONE" else PALETTE.index(value)
    pixels = strings[1 + ncolors:1 + ncolors + height]
    rows = [[colours[row[i:i + cpp]] for i in range(0, width * cpp, cpp)] for row in pixels]
    return width, height, rows


def padded(data):
    return data + b"\0" * (-len(data) % 4)


def icon_image(width, height, rows):
    # 1. Header: the height counts the colour bitmap and the mask together.
    colour_rows, mask_rows = [], []
    for row in reversed(rows):  # bitmaps are stored bottom-up
        # 2. Colour bitmap, two pixels per byte; transparent pixels are 0 (black).
        indices = [0 if p is None else p for p in row]
        colour_rows.append(padded(bytes((indices[i] << 4) | indices[i + 1]
                                        for i in range(0, width, 2))))
        # 3. Mask, one bit per pixel, set where the background shows through.
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (width - 1 - x)
        mask_rows.append(padded(bits.to_bytes(width // 8, "big")))
    bitmaps = b"".join(colour_rows) + b"".join(mask_rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(bitmaps), 0, 0,
                         16, 0)
    palette = b"".join(bytes((int(c[5:7], 16), int(c[3:5], 16), int(c[1:3], 16), 0))
                       for c in PALETTE)
    return header + palette + bitmaps


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    images = [read_xpm(path) for path in sources]
    blobs = [icon_image(*image) for image in images]
    offset = 6 + 16 * len(blobs)
    directory = struct.pack("<HHH", 0, 1, len(blobs))
    for (width, height, _), blob in zip(images, blobs):
        directory += struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    with open(out, "wb") as f:
        f.write(directory + b"".join(blobs))


if __name__ == "__main__":
    main()
