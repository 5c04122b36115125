#!/usr/bin/env python3
"""Writes the noise pictures of the distortion and generator effects (categories 1 and 6) into
resources/:

  ET_Noise256.png           256 x 256 RGBA: the engine's 256 x 256 noise table
                            (ETMath::ImageData256x256, effects/framework/support/ETMath.cpp),
                            byte for byte, so shaders reading the picture and the CPU reading the
                            table draw the same randoms.
  ET_Noise_S4d.png          256 x 256 RGBA: tileable smooth grey value noise, four octaves.
  ET_Noise_V4d.png          256 x 256 RGBA: tileable smooth value noise, four octaves, an
                            independent noise in each of red, green, blue and alpha (a noise
                            vector of four components per texel).
  ET_OpticCompesation.png   256 x 256 RGBA: tileable smooth value noise, an independent two-octave
                            noise in each of red, green and blue.

Row convention of ET_Noise256.png: table byte (y * 256 + x) * 4 + c is channel c of the texel in
column x and texel row y of the uploaded texture, rows counted from the BOTTOM (texture uploads
take rows bottom-up). The PNG stores rows top first, so PNG row r holds table row 255 - r.

The table generator is splitmix64 from the state 0x4F52564B4E4F4953: for each texel in table
order, r = next(); the texel is (r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF, 255).

The value noises: lattice values from splitmix64 (one seed per picture and channel) on a
period x period lattice that wraps around, blended with the smoothstep weight 3t^2 - 2t^3 between
the four lattice corners of a texel centre; octave o has period 4 * 2^o lattice cells and weight
2^-o, the sum divided by the sum of the weights. Channels are stored as int(v * 255 + 0.5).

Uses only the standard library (zlib, struct). Usage: make_distort_pictures.py [output folder]
"""
import os
import struct
import sys
import zlib

SIZE = 256
MASK64 = (1 << 64) - 1
NOISE_TABLE_STATE = 0x4F52564B4E4F4953


class SplitMix64:
    def __init__(self, state):
        self.state = state & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)


def noise_table():
    """The RGBA bytes of ETMath::ImageData256x256 in table order (row 0 first)."""
    gen = SplitMix64(NOISE_TABLE_STATE)
    out = bytearray()
    for _ in range(SIZE * SIZE):
        r = gen.next()
        out += bytes((r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF, 255))
    return bytes(out)


def to_byte(v):
    return int(min(max(v, 0.0), 1.0) * 255.0 + 0.5)


def value_noise(seed, octaves):
    """SIZE x SIZE values in [0, 1], indexed [y][x], tileable."""
    gen = SplitMix64(seed)
    layers = []
    for o in range(octaves):
        period = 4 << o
        lattice = [[(gen.next() >> 11) / float(1 << 53) for _ in range(period)] for _ in range(period)]
        layers.append((period, lattice, 0.5 ** o))
    total = sum(w for _, _, w in layers)
    field = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            acc = 0.0
            for period, lattice, weight in layers:
                cell = SIZE / period
                fx = (x + 0.5) / cell - 0.5
                fy = (y + 0.5) / cell - 0.5
                x0 = int(fx // 1)
                y0 = int(fy // 1)
                tx = fx - x0
                ty = fy - y0
                sx = tx * tx * (3.0 - 2.0 * tx)
                sy = ty * ty * (3.0 - 2.0 * ty)
                a = lattice[y0 % period][x0 % period]
                b = lattice[y0 % period][(x0 + 1) % period]
                c = lattice[(y0 + 1) % period][x0 % period]
                d = lattice[(y0 + 1) % period][(x0 + 1) % period]
                top = a + (b - a) * sx
                bottom = c + (d - c) * sx
                acc += weight * (top + (bottom - top) * sy)
            row.append(acc / total)
        field.append(row)
    return field


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rows_top_first):
    """rows_top_first: SIZE rows of SIZE * 4 RGBA bytes, the top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows_top_first)  # filter type 0 (none)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))  # 8-bit RGBA
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def noise256_rows():
    table = noise_table()
    stride = SIZE * 4
    # Table row 255 is the top row of the picture.
    return [table[(SIZE - 1 - r) * stride:(SIZE - r) * stride] for r in range(SIZE)]


def grey_rows(field):
    rows = []
    for r in range(SIZE):
        row = bytearray()
        for x in range(SIZE):
            v = to_byte(field[SIZE - 1 - r][x])
            row += bytes((v, v, v, 255))
        rows.append(row)
    return rows


def colour_rows(red, green, blue):
    rows = []
    for r in range(SIZE):
        y = SIZE - 1 - r
        row = bytearray()
        for x in range(SIZE):
            row += bytes((to_byte(red[y][x]), to_byte(green[y][x]), to_byte(blue[y][x]), 255))
        rows.append(row)
    return rows


def vector_rows(channels):
    rows = []
    for r in range(SIZE):
        y = SIZE - 1 - r
        row = bytearray()
        for x in range(SIZE):
            row += bytes(to_byte(field[y][x]) for field in channels)
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources")
    os.makedirs(out_dir, exist_ok=True)
    write_png(os.path.join(out_dir, "ET_Noise256.png"), noise256_rows())
    write_png(os.path.join(out_dir, "ET_Noise_S4d.png"), grey_rows(value_noise(0x53346400, 4)))
    write_png(os.path.join(out_dir, "ET_Noise_V4d.png"),
              vector_rows([value_noise(0x56346400 + c, 4) for c in range(4)]))
    write_png(os.path.join(out_dir, "ET_OpticCompesation.png"),
              colour_rows(value_noise(0x4F505431, 2), value_noise(0x4F505432, 2), value_noise(0x4F505433, 2)))


if __name__ == "__main__":
    main()
