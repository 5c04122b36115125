#!/usr/bin/env python3
"""Writes resources/CubeFile/lut64_org.png: the 512 x 512 identity lookup image (RGBA, 8 bit).

The image is 8 x 8 tiles of 64 x 64 texels. Seen top row first, the tile in tile row ty and tile
column tx holds blue level 8 * ty + tx (of 63); inside a tile red grows to the right and green
downward, each from 0 to 1 over the 64 texels. Channels are stored as round(value * 255).

Uses only the standard library (zlib, struct). Usage: make_lut64_org.py [output.png]
"""
import os
import struct
import sys
import zlib

SIZE = 512
TILE = 64


def to_byte(value):
    return int(value * 255.0 + 0.5)


def identity_rows():
    for y in range(SIZE):
        green = to_byte((y % TILE) / 63.0)
        row = bytearray([0])  # filter type: none
        for x in range(SIZE):
            red = to_byte((x % TILE) / 63.0)
            blue = to_byte((8 * (y // TILE) + x // TILE) / 63.0)
            row += bytes((red, green, blue, 255))
        yield bytes(row)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "resources", "CubeFile", "lut64_org.png")
    out_path = sys.argv[1] if len(sys.argv) > 1 else default
    raw = b"".join(identity_rows())
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))  # 8-bit RGBA
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
