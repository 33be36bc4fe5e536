#!/usr/bin/env python3
"""Writes kalvora.ico from the hand-drawn XPM pictures and the PNG renderings of the SVG.

Usage: make-ico.py OUT.ico IN.xpm|IN.png...   (in the order they go into the icon)

An XPM (16 standard colours and None only) becomes a classic 16-colour picture: a 4-bit colour
bitmap plus a 1-bit transparency (AND) mask, as ImageMagick cannot write it (it writes 32-bit
pictures). A PNG (a square with an alpha channel) goes in unchanged: Windows reads
PNG-compressed icon pictures, and they keep the alpha channel.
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


def png_entry(path):
    """Returns (width, height, colours, bits per pixel, bytes) of a PNG file."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG file")
    width, height, depth, colour_type = struct.unpack(">IIBB", data[16:26])
    if colour_type != 6 or depth != 8:
        sys.exit(f"{path}: must be 8-bit RGBA")
    return width, height, 0, 32, data


def xpm_entry(path):
    width, height, rows = read_xpm(path)
    return width, height, 16, 4, icon_image(width, height, rows)


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    entries = [png_entry(path) if path.endswith(".png") else xpm_entry(path) for path in sources]
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for width, height, colours, bits, blob in entries:
        # A size of 256 is written as 0 in the one-byte fields.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits,
                                 len(blob), offset)
        offset += len(blob)
    blobs = [entry[4] for entry in entries]
    with open(out, "wb") as f:
        f.write(directory + b"".join(blobs))


if __name__ == "__main__":
    main()
