#!/usr/bin/env python3
"""Writes the texture sets of the mosaic looks into the effect resource folder.

For each look, three files named ET_R505_Mosaic_<SET>_lut.png, ..._tex1.jpg and ..._tex2.jpg:

- SZX, the cross stitch: a warm, slightly faded grade; tex1 the crossed threads of one stitch
  (light ground, darker thread edges: laid with Multiply), tex2 the even-weave fabric grid
  between the arms of the cross, transparent where the stitch lies (laid with Normal, so its
  alpha decides where the fabric hides the picture and where the coloured stitch shows).
- PD, the fuse beads: a bright, saturated grade; tex1 the bead's specular highlight on black
  (laid with LinearDodge), tex2 the bead ring with its hole and the dark gaps between beads
  (laid with Multiply).
- LG, the bricks: a contrasty warm-highlight / cool-shadow grade; tex1 the lit upper-left bevel
  of a brick face on black (LinearDodge), tex2 the shaded lower-right bevel and the grout on
  white (LinearBurn).

Each lookup is 512 x 512 RGBA in the layout of resources/CubeFile/lut64_org.png: 8 x 8 tiles of
64 x 64 texels; the tile in tile row ty and column tx holds blue level 8 * ty + tx (of 63); inside
a tile red grows to the right and green downward. The texel at input (r, g, b) holds grade(r, g, b),
each channel stored as round(value * 255). Each style texture is one 64 x 64 cell of its pattern,
written as a baseline JPEG (quality 92, 4:4:4, standard Huffman tables), except the cross stitch's
tex2: it needs its alpha, which JPEG cannot hold, so it is an 8-bit RGBA PNG kept under the name
the looks ask for (..._tex2.jpg; the engine's decoder tells PNG from JPEG by the file's signature).

Uses only the standard library (zlib, struct, math).
Usage: make_mosaic_sets.py [output folder]
(default: resources/TimeLineAndResources/AlgorithmResources, where effects find textures by name)
"""
import math
import os
import struct
import sys
import zlib

LUT_SIZE = 512
LUT_TILE = 64
CELL = 64


# ---- colour helpers ---------------------------------------------------------------------------

def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def luma(r, g, b):
    return 0.299 * r + 0.587 * g + 0.114 * b


def smooth_contrast(v, amount):
    """S-curve about 0.5: amount 0 keeps v, 1 is the full smoothstep."""
    s = v * v * (3.0 - 2.0 * v)
    return v + amount * (s - v)


def saturate(r, g, b, amount):
    y = luma(r, g, b)
    return (y + (r - y) * amount, y + (g - y) * amount, y + (b - y) * amount)


# ---- the three grades -------------------------------------------------------------------------

def grade_szx(r, g, b):
    """Cross stitch: warm, slightly faded, a little desaturated (thread colours)."""
    r, g, b = saturate(r, g, b, 0.85)
    r, g, b = (0.06 + 0.90 * r, 0.05 + 0.88 * g, 0.04 + 0.82 * b)  # lifted blacks, soft whites
    return (r * 1.06, g * 1.0, b * 0.90)


def grade_pd(r, g, b):
    """Fuse beads: bright plastic colours."""
    r, g, b = saturate(r, g, b, 1.45)
    r, g, b = (smooth_contrast(clamp01(c), 0.35) for c in (r, g, b))
    return (0.04 + 0.96 * r, 0.04 + 0.96 * g, 0.04 + 0.96 * b)


def grade_lg(r, g, b):
    """Bricks: contrast, warm highlights and cool shadows."""
    r, g, b = (smooth_contrast(c, 0.6) for c in (r, g, b))
    y = luma(r, g, b)
    warm = y - 0.5
    r, g, b = (r + 0.08 * warm, g + 0.01 * warm, b - 0.08 * warm)
    return saturate(r, g, b, 1.15)


# ---- PNG --------------------------------------------------------------------------------------

def to_byte(value):
    return int(clamp01(value) * 255.0 + 0.5)


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, pixel):
    """8-bit RGBA PNG, rows top-down; pixel(x, y) gives (r, g, b, a) in 0..255."""
    rows = []
    for y in range(height):
        row = bytearray([0])  # filter type: none
        for x in range(width):
            row += bytes(pixel(x, y))
        rows.append(bytes(row))
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))  # 8-bit RGBA
    png += png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    png += png_chunk(b"IEND", b"")
    return png


def lut_png(grade):
    def texel(x, y):
        r_in = (x % LUT_TILE) / 63.0
        g_in = (y % LUT_TILE) / 63.0
        b_in = (8 * (y // LUT_TILE) + x // LUT_TILE) / 63.0
        r, g, b = grade(r_in, g_in, b_in)
        return (to_byte(r), to_byte(g), to_byte(b), 255)
    return encode_png(LUT_SIZE, LUT_SIZE, texel)


# ---- baseline JPEG ----------------------------------------------------------------------------

ZIGZAG = [
    0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5,
    12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
    35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
    58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
]

# The example quantisation tables of the JPEG standard (Annex K), in natural order.
Q_LUMA = [
    16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
]
Q_CHROMA = [
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
]

# The standard Huffman tables (Annex K.3): code counts per length 1..16, then the symbols.
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
    "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a929394"
    "95969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8"
    "e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728"
    "292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92"
    "939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7"
    "e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    """(code, length) by symbol, from the canonical code counts."""
    counts, symbols = table
    codes = {}
    code = 0
    k = 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def scaled_quant(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, code, length):
        self.acc = (self.acc << length) | code
        self.bits += length
        while self.bits >= 8:
            self.bits -= 8
            byte = (self.acc >> self.bits) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.acc &= (1 << self.bits) - 1

    def flush(self):
        if self.bits:
            self.write((1 << (8 - self.bits)) - 1, 8 - self.bits)  # pad with ones


COS = [[math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)] for u in range(8)]
ALPHA = [math.sqrt(0.5)] + [1.0] * 7


def fdct(block):
    """The 8x8 forward DCT of level-shifted samples, natural order."""
    tmp = [[sum(block[y * 8 + x] * COS[u][x] for x in range(8)) for u in range(8)] for y in range(8)]
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            s = sum(tmp[y][u] * COS[v][y] for y in range(8))
            out[v * 8 + u] = 0.25 * ALPHA[u] * ALPHA[v] * s
    return out


def magnitude(v):
    """(size category, the value's bits) as JPEG codes coefficients."""
    a = abs(v)
    size = a.bit_length()
    bits = v if v >= 0 else v + (1 << size) - 1
    return size, bits


def encode_block(writer, samples, quant, dc_codes, ac_codes, previous_dc):
    coeffs = fdct(samples)
    q = [int(round(coeffs[ZIGZAG[i]] / quant[ZIGZAG[i]])) for i in range(64)]
    diff = q[0] - previous_dc
    size, bits = magnitude(diff)
    writer.write(*dc_codes[size])
    if size:
        writer.write(bits, size)
    run = 0
    for i in range(1, 64):
        if q[i] == 0:
            run += 1
            continue
        while run > 15:
            writer.write(*ac_codes[0xF0])  # sixteen zeros
            run -= 16
        size, bits = magnitude(q[i])
        writer.write(*ac_codes[(run << 4) | size])
        writer.write(bits, size)
        run = 0
    if run:
        writer.write(*ac_codes[0x00])  # end of block
    return q[0]


def jpeg_marker_segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def encode_jpeg(width, height, pixel, quality=92):
    """Baseline JPEG of an RGB image; pixel(x, y) gives (r, g, b) in 0..255."""
    ql = scaled_quant(Q_LUMA, quality)
    qc = scaled_quant(Q_CHROMA, quality)
    out = bytearray(b"\xff\xd8")
    out += jpeg_marker_segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += jpeg_marker_segment(0xDB, bytes([0]) + bytes(ql[z] for z in ZIGZAG) + bytes([1]) + bytes(qc[z] for z in ZIGZAG))
    out += jpeg_marker_segment(0xC0, struct.pack(">BHHB", 8, height, width, 3)
                               + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    for cls_id, table in ((0x00, DC_LUMA), (0x10, AC_LUMA), (0x01, DC_CHROMA), (0x11, AC_CHROMA)):
        counts, symbols = table
        out += jpeg_marker_segment(0xC4, bytes([cls_id]) + bytes(counts) + bytes(symbols))
    out += jpeg_marker_segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))

    codes = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA), ql),
             (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), qc),
             (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), qc)]
    writer = BitWriter()
    dc = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            planes = ([], [], [])
            for y in range(by, by + 8):
                for x in range(bx, bx + 8):
                    r, g, b = pixel(min(x, width - 1), min(y, height - 1))
                    planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
                    planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
                    planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
            for c in range(3):
                dc_codes, ac_codes, quant = codes[c]
                dc[c] = encode_block(writer, planes[c], quant, dc_codes, ac_codes, dc[c])
    writer.flush()
    out += writer.out
    out += b"\xff\xd9"
    return bytes(out)


# ---- the style textures: one 64 x 64 cell each, values in 0..1 ----------------------------------

def grey(v):
    b = to_byte(v)
    return (b, b, b)


def stitch_threads(x, y):
    """A cross of two threads corner to corner: light ground, darker edges along each thread."""
    u, v = (x + 0.5) / CELL, (y + 0.5) / CELL
    d1, d2 = abs(u - v), abs(u + v - 1.0)
    shade = 1.0
    for d, depth in ((d1, 0.30), (d2, 0.38)):  # the upper thread a little deeper in its grooves
        if d < 0.16:
            t = d / 0.16
            shade = min(shade, 1.0 - depth * t * t + 0.04 * (1.0 - t))  # rounded thread
    edge = min(u, v, 1.0 - u, 1.0 - v)
    if edge < 0.06:
        shade *= 0.75 + 0.25 * edge / 0.06  # the holes of the fabric at the cell border
    return grey(clamp01(shade))


# Half the width of each thread of the stitch, in cell units along the cell's diagonals' normals
# (as stitch_threads draws them), and the soft rim over which the fabric fades in beside it.
THREAD_HALF_WIDTH = 0.16
THREAD_RIM = 0.05


def fabric_weave(x, y):
    """Even-weave fabric: four warp and four weft threads a cell, the holes between them darker.
    Opaque between the arms of the cross, transparent under the stitch's two threads."""
    u, v = (x + 0.5) / CELL, (y + 0.5) / CELL
    warp = math.cos(u * 4 * math.pi) ** 2  # 1 on a vertical thread, 0 between two
    weft = math.cos(v * 4 * math.pi) ** 2
    over = warp if (int(u * 4) + int(v * 4)) % 2 else weft  # which thread lies on top
    shade = 0.62 + 0.30 * max(warp, weft) + 0.06 * over
    d = min(abs(u - v), abs(u + v - 1.0))  # distance to the nearer thread's middle line
    t = clamp01((d - THREAD_HALF_WIDTH) / THREAD_RIM)
    alpha = t * t * (3.0 - 2.0 * t)
    return tuple(to_byte(shade * k) for k in (1.0, 0.98, 0.93)) + (to_byte(alpha),)


def bead_highlight(x, y):
    """Specular spot on the upper left of a round bead, black elsewhere."""
    u, v = (x + 0.5) / CELL - 0.5, (y + 0.5) / CELL - 0.5
    d = math.hypot(u + 0.16, v + 0.16)
    spot = max(0.0, 1.0 - d / 0.14) ** 2
    rim = math.hypot(u, v)
    glow = 0.18 * max(0.0, 1.0 - abs(rim - 0.36) / 0.08) * (0.5 - 0.5 * (u + v) / max(rim, 1e-6))
    return grey(clamp01(spot + max(0.0, glow)))


def bead_ring(x, y):
    """A bead seen from above: a white ring, the dark hole, dark gaps between beads."""
    u, v = (x + 0.5) / CELL - 0.5, (y + 0.5) / CELL - 0.5
    r = math.hypot(u, v)
    if r < 0.12:
        shade = 0.25 + 0.4 * r / 0.12  # the hole
    elif r < 0.46:
        t = (r - 0.29) / 0.17
        shade = 1.0 - 0.22 * t * t  # the rounded ring
    else:
        shade = 0.35  # the board between beads
    return grey(shade)


def brick_light(x, y):
    """The lit bevels (top and left) of a brick face, black elsewhere."""
    u, v = (x + 0.5) / CELL, (y + 0.5) / CELL
    top = max(0.0, 1.0 - v / 0.12) if 0.06 < u < 0.94 else 0.0
    left = max(0.0, 1.0 - u / 0.10) if 0.06 < v < 0.94 else 0.0
    grain = 0.04 * (0.5 + 0.5 * math.sin(u * 37.0 + v * 11.0) * math.cos(v * 23.0))
    return grey(clamp01(0.55 * max(top, left) + grain))


def brick_shade(x, y):
    """The shaded bevels (bottom and right) of a brick face and the grout, on white."""
    u, v = (x + 0.5) / CELL, (y + 0.5) / CELL
    if u > 0.95 or v > 0.95:
        return grey(0.30)  # grout
    bottom = max(0.0, 1.0 - (0.95 - v) / 0.12)
    right = max(0.0, 1.0 - (0.95 - u) / 0.10)
    return grey(clamp01(1.0 - 0.45 * max(bottom, right)))


# name: (grade, tex1, tex2); a pattern that gives (r, g, b, a) is written as PNG.
SETS = {
    "SZX": (grade_szx, stitch_threads, fabric_weave),
    "PD": (grade_pd, bead_highlight, bead_ring),
    "LG": (grade_lg, brick_light, brick_shade),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "resources", "TimeLineAndResources", "AlgorithmResources")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(folder, exist_ok=True)
    for name, (grade, tex1, tex2) in SETS.items():
        base = os.path.join(folder, "ET_R505_Mosaic_" + name)
        with open(base + "_lut.png", "wb") as f:
            f.write(lut_png(grade))
        for suffix, pattern in (("_tex1.jpg", tex1), ("_tex2.jpg", tex2)):
            with open(base + suffix, "wb") as f:
                if len(pattern(0, 0)) == 4:
                    f.write(encode_png(CELL, CELL, pattern))  # a picture with alpha
                else:
                    f.write(encode_jpeg(CELL, CELL, pattern))


if __name__ == "__main__":
    main()
