#!/usr/bin/env python3
"""Writes the lookup images of the lookup adjustments of category 3 into resources/:

  ETEffect_3_2004_0_highlight.png          highlights brightened towards white
  ETEffect_3_2005_0_shadow.png             shadows lifted
  ETEffect_3_2006_0_tonal.png              tint towards magenta (red and blue up, green down)
  ETEffect_3_2007_0_colorTemperature.png   warmer (red up, blue down)

Each holds the grade at full strength in its positive direction; the effects reach the negative
direction by mirroring the grade about the input. Layout as resources/CubeFile/lut64_org.png
(scripts/make_lut64_org.py): 512 x 512 RGBA, 8 x 8 tiles of 64 x 64 texels; seen top row first,
tile row ty and column tx hold blue level 8 * ty + tx (of 63), red grows to the right and green
downward inside a tile. Channels are stored as round(value * 255), clamped to 0..1.

It also writes the contrast curve read by the CMYK halftone (5_90_0):

  ZR_Adjust_Contrast_Film.png              256 x 1 RGBA; texel x holds, in every colour channel,
                                           the film curve of level x / 255 (alpha 255)

The film curve is the S-curve f(v) = v + 0.5 * (s(v) - v) with s the smoothstep of v over 0..1:
f(0) = 0, f(0.5) = 0.5, f(1) = 1, shadows darker and highlights brighter.

Uses only the standard library (zlib, struct). Usage: make_effect_luts.py [output folder]
"""
import os
import struct
import sys
import zlib

SIZE = 512
TILE = 64
LEVELS = 63.0


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


def highlight(r, g, b):
    w = 0.35 * smoothstep(0.35, 1.0, luma(r, g, b))
    return tuple(c + w * (1.0 - c) for c in (r, g, b))


def shadow(r, g, b):
    w = 0.35 * (1.0 - smoothstep(0.0, 0.65, luma(r, g, b)))
    return tuple(c + w * (1.0 - c) for c in (r, g, b))


def tonal(r, g, b):
    return (r + 0.08, g - 0.08, b + 0.08)


def color_temperature(r, g, b):
    return (r + 0.09, g + 0.02, b - 0.09)


GRADES = {
    "ETEffect_3_2004_0_highlight": highlight,
    "ETEffect_3_2005_0_shadow": shadow,
    "ETEffect_3_2006_0_tonal": tonal,
    "ETEffect_3_2007_0_colorTemperature": color_temperature,
}


def to_byte(value):
    return int(clamp01(value) * 255.0 + 0.5)


def lut_rows(grade):
    for y in range(SIZE):
        green = (y % TILE) / LEVELS
        pixels = bytearray()
        for x in range(SIZE):
            red = (x % TILE) / LEVELS
            blue = (8 * (y // TILE) + x // TILE) / LEVELS
            r, g, b = grade(red, green, blue)
            pixels += bytes((to_byte(r), to_byte(g), to_byte(b), 255))
        # Filter type 1 (sub): each byte minus the same channel of the texel to its left.
        row = bytearray([1])
        for i, v in enumerate(pixels):
            row.append((v - (pixels[i - 4] if i >= 4 else 0)) & 0xFF)
        yield bytes(row)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def film_contrast(v):
    return v + 0.5 * (smoothstep(0.0, 1.0, v) - v)


def contrast_rows():
    pixels = bytearray()
    for x in range(256):
        c = to_byte(film_contrast(x / 255.0))
        pixels += bytes((c, c, c, 255))
    yield bytes([0]) + bytes(pixels)  # filter type 0 (none)


def write_png(path, raw_rows, width, height):
    raw = b"".join(raw_rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))  # 8-bit RGBA
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out_dir, exist_ok=True)
    for name, grade in GRADES.items():
        write_png(os.path.join(out_dir, name + ".png"), lut_rows(grade), SIZE, SIZE)
    write_png(os.path.join(out_dir, "ZR_Adjust_Contrast_Film.png"), contrast_rows(), 256, 1)


if __name__ == "__main__":
    main()
