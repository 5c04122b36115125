#!/usr/bin/env python3
"""Writes the small PNG fixtures of the image-decoding tests (pure Python, zlib only).

The pixel contents are documented next to each file and mirrored in
tests/platform_resources/image_test.cpp.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, bit_depth, color_type, raw_rows, extra=(), interlace=0):
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, interlace)
    data = b"".join(b"\x00" + r for r in raw_rows)  # filter 0 on every row
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
    for kind, payload in extra:
        out += chunk(kind, payload)
    return out + chunk(b"IDAT", zlib.compress(data)) + chunk(b"IEND", b"")


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# 4x2 palette image with transparency: entries red, green, blue, (10,20,30); alphas 255, 128, 0, 255.
palette = bytes([255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30])
trns = bytes([255, 128, 0])
write("palette_trns_4x2.png",
      png(4, 2, 8, 3, [bytes([0, 1, 2, 3]), bytes([3, 2, 1, 0])], [(b"PLTE", palette), (b"tRNS", trns)]))

# 8x2 one-bit gray: rows 10110010 and 01001101 (1 = white).
write("gray1_8x2.png", png(8, 2, 1, 0, [bytes([0b10110010]), bytes([0b01001101])]))

# 2x2 16-bit RGBA.
px16 = [[(65535, 0, 0x8080, 65535), (0x1234, 0xFEDC, 0x00FF, 0x7FFF)],
        [(0x0080, 0x0081, 0xFF7F, 0x0000), (0xABCD, 0x5555, 0xAAAA, 0xC000)]]
write("rgba16_2x2.png", png(2, 2, 16, 6, [b"".join(struct.pack(">4H", *p) for p in row) for row in px16]))

# 5x5 8-bit RGB, Adam7 interlaced; pixel (x, y) = (50x, 50y, 20(x+y)).
def rgb(x, y):
    return bytes([50 * x, 50 * y, 20 * (x + y)])

W = H = 5
passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
rows = []
for x0, y0, dx, dy in passes:
    xs = list(range(x0, W, dx))
    if not xs:
        continue
    for y in range(y0, H, dy):
        rows.append(b"".join(rgb(x, y) for x in xs))
write("interlaced_rgb_5x5.png", png(W, H, 8, 2, rows, interlace=1))

# 2x1 RGB with a gAMA chunk of 1/2.2: samples (100,150,200) and (1,2,3) must come back as stored.
write("gamma_rgb_2x1.png", png(2, 1, 8, 2, [bytes([100, 150, 200, 1, 2, 3])], [(b"gAMA", struct.pack(">I", 45455))]))
