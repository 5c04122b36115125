#!/usr/bin/env python3
"""Writes the noise pictures of the distortion and generator effects (categories 1 and 6), the
grunge pictures of the colour effects (category 3) and the rock pictures of the rocky surfaces
(category 5) into resources/:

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
  FX_Nuvrel_Grunge1.png … FX_Nuvrel_Grunge4.png
                            256 x 256 RGBA, opaque, tileable: the grunge pictures of the grunge
                            overlay 3_61_0 (and the bump map 6_29_0). Each holds three grunge
                            patterns, one in each of red, green and blue (white is dirt):
                              1: stains, dust specks, scratches
                              2: cracks, large stains, grain
                              3: streaks running down, splatter, worn patches
                              4: fine cracks, spots, smudges
  ET_iChannel1.png          256 x 256 RGBA, opaque, tileable: smooth value noise, an independent
                            four-octave noise in each of red, green and blue (first period 4).
  ET_iChannel2.png          256 x 256 RGBA, opaque, tileable: finer value noise, an independent
                            three-octave noise in each of red, green and blue (first period 16).
  ET_iChannel4.png          256 x 256 RGBA, opaque, tileable: a grey stone-like texture (one
                            five-octave value noise, first period 8) in red, green and blue,
                            the channels tinted slightly apart.
  ET_bumpmap_a.png          512 x 512 RGBA, opaque, tileable grey height map: round bumps, domes
                            of radius 0.4 cell on a grid of 8 x 8 cells of 64 pixels, every other
                            row shifted by half a cell, on a flat ground of 0.1 (the dome top 1).
  ET_bumpmap_b.png          512 x 512 RGBA, opaque, tileable grey height map: dimples, cups sunk
                            into a plateau of 0.85 on a grid of 16 x 16 cells of 32 pixels, each
                            cup of radius 0.25 … 0.45 cell (a splitmix64 draw) falling to 0.1.
  FX_Nuvrel_Rock1.png … FX_Nuvrel_Rock4.png
                            256 x 256 RGBA, opaque, tileable: the rock surfaces of the rocky
                            surface effect 5_96_0. The brightness is the height of the surface
                            (bright is raised), the colour a stone tint that darkens in the hollows:
                              1: cobbles, rounded stones parted by deep joints
                              2: layered rock, wavy strata with a rough grain
                              3: granite, a fine rough grain with darker and lighter crystals
                              4: a cracked slab, a gently rolling surface split by cracks

Row convention of ET_Noise256.png: table byte (y * 256 + x) * 4 + c is channel c of the texel in
column x and texel row y of the uploaded texture, rows counted from the BOTTOM (texture uploads
take rows bottom-up). The PNG stores rows top first, so PNG row r holds table row 255 - r.

The table generator is splitmix64 from the state 0x4F52564B4E4F4953: for each texel in table
order, r = next(); the texel is (r & 0xFF, (r >> 8) & 0xFF, (r >> 16) & 0xFF, 255).

The value noises: lattice values from splitmix64 (one seed per picture and channel) on a
period x period lattice that wraps around, blended with the smoothstep weight 3t^2 - 2t^3 between
the four lattice corners of a texel centre; octave o has period 4 * 2^o lattice cells and weight
2^-o, the sum divided by the sum of the weights. Channels are stored as int(v * 255 + 0.5).

The grunge patterns (all wrap around the picture's edges, so the pictures tile): stains are a
value noise (as above, any period per axis) through a smooth threshold; cracks are the thin
lines where a value noise crosses one half; grain is a fine noise through a steep threshold;
specks and spots are antialiased discs, scratches and streaks antialiased line segments, each
placed, sized and turned by splitmix64 draws of its own seed.

The rock heights (wrapping around as well) are built from the same pieces and from jittered
cells (a grid of points, one per cell, moved within it by splitmix64 draws): the joints between
stones lie where the nearest and second-nearest points are almost equally far. A rock texel is
its tint times (0.25 + 0.75 x height) / 0.72 (the brightest tint channel, 0.72, reaching one at
full height).

Uses only the standard library (zlib, struct). Usage: make_distort_pictures.py [output folder]
"""
import math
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


def write_png(path, rows_top_first, size=SIZE):
    """rows_top_first: size rows of size * 4 RGBA bytes, the top row first."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows_top_first)  # filter type 0 (none)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))  # 8-bit RGBA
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


# ---- grunge patterns: fields [y][x] in [0, 1], wrapping around the picture's edges ----------


def smoothstep(lo, hi, v):
    t = min(max((v - lo) / (hi - lo), 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def uniform(gen):
    """A draw in [0, 1)."""
    return (gen.next() >> 11) / float(1 << 53)


def lattice_noise(seed, octaves):
    """Value noise of weighted octaves, each (period x, period y, weight): SIZE x SIZE values in [0, 1]."""
    gen = SplitMix64(seed)
    layers = []
    for px, py, weight in octaves:
        lattice = [[uniform(gen) for _ in range(px)] for _ in range(py)]
        layers.append((px, py, lattice, weight))
    total = sum(w for _, _, _, w in layers)
    field = [[0.0] * SIZE for _ in range(SIZE)]
    for px, py, lattice, weight in layers:
        cx = SIZE / px
        cy = SIZE / py
        xs = []
        for x in range(SIZE):
            fx = (x + 0.5) / cx - 0.5
            x0 = int(fx // 1)
            tx = fx - x0
            xs.append((x0 % px, (x0 + 1) % px, tx * tx * (3.0 - 2.0 * tx)))
        for y in range(SIZE):
            fy = (y + 0.5) / cy - 0.5
            y0 = int(fy // 1)
            ty = fy - y0
            sy = ty * ty * (3.0 - 2.0 * ty)
            row0 = lattice[y0 % py]
            row1 = lattice[(y0 + 1) % py]
            out = field[y]
            for x, (a0, a1, sx) in enumerate(xs):
                top = row0[a0] + (row0[a1] - row0[a0]) * sx
                bottom = row1[a0] + (row1[a1] - row1[a0]) * sx
                out[x] += weight * (top + (bottom - top) * sy)
    return [[v / total for v in row] for row in field]


def fbm(seed, first_period, octaves, stretch_y=1):
    """Octaves of period first_period * 2^o (x) and first_period * stretch_y * 2^o (y), weight 2^-o."""
    return lattice_noise(seed, [(first_period << o, (first_period * stretch_y) << o, 0.5 ** o) for o in range(octaves)])


def stains(seed, lo, hi, first_period=4):
    return [[smoothstep(lo, hi, v) for v in row] for row in fbm(seed, first_period, 5)]


def cracks(seed, width, first_period=4):
    return [[1.0 - smoothstep(0.0, width, abs(v - 0.5)) for v in row] for row in fbm(seed, first_period, 4)]


def grain(seed, lo, hi):
    return [[smoothstep(lo, hi, v) for v in row] for row in lattice_noise(seed, [(64, 64, 1.0), (128, 128, 1.0)])]


def discs(seed, count, rmin, rmax, level_min=0.6):
    """count discs of radius rmin … rmax and brightness level_min … 1, antialiased over one pixel."""
    gen = SplitMix64(seed)
    field = [[0.0] * SIZE for _ in range(SIZE)]
    for _ in range(count):
        cx = uniform(gen) * SIZE
        cy = uniform(gen) * SIZE
        r = rmin + (rmax - rmin) * uniform(gen) ** 2
        level = level_min + (1.0 - level_min) * uniform(gen)
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                v = min(max(r - d + 0.5, 0.0), 1.0) * level
                row = field[y % SIZE]
                if v > row[x % SIZE]:
                    row[x % SIZE] = v
    return field


def segments(seed, count, lmin, lmax, angle, spread, level_min=0.5):
    """count line segments one pixel wide, length lmin … lmax, turned angle ± spread (radians)."""
    gen = SplitMix64(seed)
    field = [[0.0] * SIZE for _ in range(SIZE)]
    for _ in range(count):
        x = uniform(gen) * SIZE
        y = uniform(gen) * SIZE
        length = lmin + (lmax - lmin) * uniform(gen)
        a = angle + spread * (2.0 * uniform(gen) - 1.0)
        level = level_min + (1.0 - level_min) * uniform(gen)
        bend = 0.002 * (2.0 * uniform(gen) - 1.0)  # a slight curve
        steps = int(length * 2) + 1
        for i in range(steps):
            px = x + 0.5 * i * math.cos(a + bend * i)
            py = y + 0.5 * i * math.sin(a + bend * i)
            # the middle of the segment brightest, the ends fading
            fade = math.sin(math.pi * (i + 0.5) / steps) * level
            x0 = int(px // 1)
            y0 = int(py // 1)
            fx = px - x0
            fy = py - y0
            for dx, dy, w in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)), (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
                row = field[(y0 + dy) % SIZE]
                v = min(1.0, 1.6 * w) * fade
                if v > row[(x0 + dx) % SIZE]:
                    row[(x0 + dx) % SIZE] = v
    return field


def combine(*fields):
    """The brightest of the fields, texel by texel."""
    return [[max(vs) for vs in zip(*rows)] for rows in zip(*fields)]


def scaled(field, k):
    return [[v * k for v in row] for row in field]


def grunge_pictures():
    """The red, green and blue fields of FX_Nuvrel_Grunge1 … 4."""
    g = 0x47524E00  # "GRN"
    return [
        (stains(g + 0x11, 0.55, 0.72),
         discs(g + 0x12, 900, 0.4, 2.2),
         segments(g + 0x13, 60, 20, 120, 0.0, math.pi)),
        (cracks(g + 0x21, 0.025),
         stains(g + 0x22, 0.5, 0.62, first_period=2),
         grain(g + 0x23, 0.55, 0.75)),
        (segments(g + 0x31, 140, 30, 160, -math.pi / 2, 0.08),
         combine(discs(g + 0x32, 60, 2.0, 9.0, 0.8), discs(g + 0x33, 600, 0.5, 1.8, 0.5)),
         [[smoothstep(0.35, 0.8, v) for v in row] for row in fbm(g + 0x34, 8, 4)]),
        (cracks(g + 0x41, 0.015, first_period=8),
         discs(g + 0x42, 220, 1.0, 5.0, 0.4),
         scaled(stains(g + 0x43, 0.42, 0.72, first_period=2), 0.9)),
    ]


# ---- rock surfaces: a height field [y][x] in [0, 1] and a stone tint, wrapping around ---------


def cells(seed, n, jitter=0.8):
    """For an n x n grid of jittered points that wraps around: per texel the distances to the
    nearest and second-nearest point, in cell widths, and the nearest point's cell index."""
    gen = SplitMix64(seed)
    points = [[((i + 0.5 + jitter * (uniform(gen) - 0.5)), (j + 0.5 + jitter * (uniform(gen) - 0.5)))
               for i in range(n)] for j in range(n)]
    cell = SIZE / n
    near, second, index = [], [], []
    for y in range(SIZE):
        fy = (y + 0.5) / cell
        nrow, srow, irow = [], [], []
        for x in range(SIZE):
            fx = (x + 0.5) / cell
            cx, cy = int(fx), int(fy)
            d1 = d2 = 1e9
            best = 0
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    i, j = cx + di, cy + dj
                    px, py = points[j % n][i % n]
                    px += i - i % n
                    py += j - j % n
                    d = math.hypot(fx - px, fy - py)
                    if d < d1:
                        d1, d2, best = d, d1, (j % n) * n + i % n
                    elif d < d2:
                        d2 = d
            nrow.append(d1)
            srow.append(d2)
            irow.append(best)
        near.append(nrow)
        second.append(srow)
        index.append(irow)
    return near, second, index


def rock_heights():
    """The height fields of FX_Nuvrel_Rock1 … 4."""
    r = 0x524F4300  # "ROC"
    # 1: cobbles, each a dome falling into the joint where two stones meet.
    near, second, index = cells(r + 0x11, 8)
    rough = fbm(r + 0x12, 16, 3)
    gen = SplitMix64(r + 0x13)
    lift = [0.75 + 0.25 * uniform(gen) for _ in range(64)]
    cobbles = [[lift[index[y][x]] * smoothstep(0.0, 0.35, second[y][x] - near[y][x]) * (0.85 + 0.15 * rough[y][x])
                for x in range(SIZE)] for y in range(SIZE)]
    # 2: strata: bands across, bent by a slow noise, with a fine grain.
    bend = fbm(r + 0x21, 2, 3)
    grain2 = fbm(r + 0x22, 32, 3, stretch_y=1)
    strata = [[0.5 + 0.35 * math.sin(2 * math.pi * (6 * (y + 0.5) / SIZE + 1.5 * bend[y][x]))
               + 0.15 * (grain2[y][x] - 0.5) for x in range(SIZE)] for y in range(SIZE)]
    # 3: granite: a rough grain with crystals raised and sunk.
    grain3 = fbm(r + 0x31, 16, 4)
    light = discs(r + 0x32, 500, 0.6, 2.2, 0.5)
    dark = discs(r + 0x33, 400, 0.6, 1.8, 0.5)
    granite = [[0.25 + 0.5 * grain3[y][x] + 0.25 * light[y][x] - 0.25 * dark[y][x] for x in range(SIZE)]
               for y in range(SIZE)]
    # 4: a cracked slab: a rolling surface with deep cracks along the joints of large cells.
    near4, second4, _ = cells(r + 0x41, 4, jitter=0.9)
    roll = fbm(r + 0x42, 4, 4)
    fine = cracks(r + 0x43, 0.02, first_period=8)
    slab = [[(0.35 + 0.55 * roll[y][x]) * smoothstep(0.0, 0.06, second4[y][x] - near4[y][x]) * (1.0 - 0.5 * fine[y][x])
             for x in range(SIZE)] for y in range(SIZE)]
    return [cobbles, strata, granite, slab]


ROCK_TINTS = [(0.62, 0.58, 0.52), (0.72, 0.55, 0.40), (0.66, 0.64, 0.66), (0.55, 0.56, 0.50)]


def rock_rows(height, tint):
    rows = []
    for r in range(SIZE):
        y = SIZE - 1 - r
        row = bytearray()
        for x in range(SIZE):
            h = min(max(height[y][x], 0.0), 1.0)
            shade = 0.25 + 0.75 * h
            row += bytes((to_byte(tint[0] * shade / 0.72), to_byte(tint[1] * shade / 0.72), to_byte(tint[2] * shade / 0.72), 255))
        rows.append(row)
    return rows


# ---- channel pictures and bump maps -----------------------------------------------------------


BUMP_SIZE = 512


def channel_pictures():
    """The red, green and blue fields of ET_iChannel1, ET_iChannel2 and ET_iChannel4."""
    c = 0x69434800  # "iCH"
    stone = fbm(c + 0x41, 8, 5)
    return [
        (fbm(c + 0x11, 4, 4), fbm(c + 0x12, 4, 4), fbm(c + 0x13, 4, 4)),
        (fbm(c + 0x21, 16, 3), fbm(c + 0x22, 16, 3), fbm(c + 0x23, 16, 3)),
        ([[0.9 * v + 0.06 for v in row] for row in stone], [[0.88 * v + 0.05 for v in row] for row in stone],
         [[0.84 * v + 0.04 for v in row] for row in stone]),
    ]


def bumps_height():
    """Domes of radius 0.4 cell on an 8 x 8 grid (odd rows shifted half a cell) over a ground of 0.1: [y][x]."""
    n = 8
    cell = BUMP_SIZE / n
    r = 0.4
    field = []
    for y in range(BUMP_SIZE):
        fy = (y + 0.5) / cell
        row = []
        for x in range(BUMP_SIZE):
            fx = (x + 0.5) / cell
            best = 0.0
            for j in (int(fy) - 1, int(fy), int(fy) + 1):
                shift = 0.5 if j % 2 else 0.0
                for i in (int(fx - shift) - 1, int(fx - shift), int(fx - shift) + 1):
                    d = math.hypot(fx - (i + 0.5 + shift), fy - (j + 0.5)) / r
                    if d < 1.0:
                        best = max(best, math.sqrt(1.0 - d * d))
            row.append(0.1 + 0.9 * best)
        field.append(row)
    return field


def dimples_height():
    """Cups of radius 0.25 … 0.45 cell on a 16 x 16 grid sunk into a plateau of 0.85: [y][x]."""
    n = 16
    cell = BUMP_SIZE / n
    gen = SplitMix64(0x44494D50)  # "DIMP"
    radius = [[0.25 + 0.2 * uniform(gen) for _ in range(n)] for _ in range(n)]
    field = []
    for y in range(BUMP_SIZE):
        fy = (y + 0.5) / cell
        j = int(fy)
        row = []
        for x in range(BUMP_SIZE):
            fx = (x + 0.5) / cell
            i = int(fx)
            r = radius[j % n][i % n]
            d = math.hypot(fx - (i + 0.5), fy - (j + 0.5)) / r
            depth = math.sqrt(1.0 - d * d) if d < 1.0 else 0.0
            row.append(0.85 - 0.75 * depth)
        field.append(row)
    return field


def height_rows(field, size):
    rows = []
    for r in range(size):
        row = bytearray()
        for x in range(size):
            v = to_byte(field[size - 1 - r][x])
            row += bytes((v, v, v, 255))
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
    for i, (red, green, blue) in enumerate(grunge_pictures(), start=1):
        write_png(os.path.join(out_dir, "FX_Nuvrel_Grunge%d.png" % i), colour_rows(red, green, blue))
    for i, (height, tint) in enumerate(zip(rock_heights(), ROCK_TINTS), start=1):
        write_png(os.path.join(out_dir, "FX_Nuvrel_Rock%d.png" % i), rock_rows(height, tint))
    for i, (red, green, blue) in zip((1, 2, 4), channel_pictures()):
        write_png(os.path.join(out_dir, "ET_iChannel%d.png" % i), colour_rows(red, green, blue))
    write_png(os.path.join(out_dir, "ET_bumpmap_a.png"), height_rows(bumps_height(), BUMP_SIZE), BUMP_SIZE)
    write_png(os.path.join(out_dir, "ET_bumpmap_b.png"), height_rows(dimples_height(), BUMP_SIZE), BUMP_SIZE)


if __name__ == "__main__":
    main()
