#!/usr/bin/env python3
"""Prints a PNG's size and how its colours spread: "WIDTHxHEIGHT COLOURS DOMINANT", where
COLOURS counts the colours with 4 bits a channel and DOMINANT is the share of pixels in the
commonest of them (0..1). Reads 8-bit RGB and RGBA files (what the screenshots are) with the
standard library only. Usage: png_colours.py FILE"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    if depth != 8 or colour_type not in (2, 6):
        sys.exit(f"{path}: only 8-bit RGB or RGBA")
    bpp = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, bpp, rows


def main():
    width, height, bpp, rows = read_png(sys.argv[1])
    colours = Counter()
    for row in rows[::4]:  # every fourth row and column is plenty for a spread
        for x in range(0, width, 4):
            r, g, b = row[x * bpp:x * bpp + 3]
            colours[(r >> 4, g >> 4, b >> 4)] += 1
    dominant = colours.most_common(1)[0][1] / sum(colours.values())
    print(f"{width}x{height} {len(colours)} {dominant:.2f}")


main()
