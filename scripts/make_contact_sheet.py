#!/usr/bin/env python3
"""Lays the frames of a render out as one contact sheet PNG (standard library only).

    scripts/make_contact_sheet.py OUT_FRAMES_DIR SHEET_PNG [--columns N] [--fps N] [--full]

Reads OUT_FRAMES_DIR/frame-*.png (8-bit RGB or RGBA PNG files, as `orvik render` writes them) in
the order of their numbers and writes a grid of them, left to right and top to bottom, each frame
at half size (`--full`: at full size) with its number and time (number / fps; `--fps`, default 10,
the example project's rate) under it, e.g. "7 0.7s". Frames with transparency are shown over the
sheet's grey. The sheet is an RGB PNG compressed at zlib level 9.

    scripts/make_contact_sheet.py out/frames docs/example-frames.png
"""
import argparse
import os
import re
import struct
import sys
import zlib

BACKGROUND = (40, 40, 46)
INK = (235, 235, 235)
MARGIN, GAP, DOT = 6, 6, 2  # pixels; DOT is the size of one pixel of the digit font

# A 3x5 font for the labels: each glyph is five rows of three bits, the top row first.
GLYPHS = {
    "0": (7, 5, 5, 5, 7), "1": (2, 6, 2, 2, 7), "2": (7, 1, 7, 4, 7), "3": (7, 1, 7, 1, 7),
    "4": (5, 5, 7, 1, 1), "5": (7, 4, 7, 1, 7), "6": (7, 4, 7, 5, 7), "7": (7, 1, 1, 1, 1),
    "8": (7, 5, 7, 5, 7), "9": (7, 5, 7, 1, 7), ".": (0, 0, 0, 0, 2), "s": (0, 3, 6, 1, 6),
    " ": (0, 0, 0, 0, 0),
}
LABEL_H = 5 * DOT + 2 * DOT


def read_png(path):
    """(width, height, rows) of an 8-bit, non-interlaced RGB or RGBA PNG; rows[y] holds the RGB
    bytes of row y, top first, with any alpha composited over the sheet's background."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("%s has no IHDR chunk" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("%s: only 8-bit non-interlaced RGB or RGBA PNG files are read" % path)
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    if len(raw) < height * (stride + 1):
        raise ValueError("%s: the image data is truncated" % path)
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("%s: row %d has the unknown filter %d" % (path, y, kind))
        prev = line
        if bpp == 4:
            rgb = bytearray(width * 3)
            for x in range(width):
                r, g, b, a = line[4 * x:4 * x + 4]
                for k, (v, back) in enumerate(zip((r, g, b), BACKGROUND)):
                    rgb[3 * x + k] = (v * a + back * (255 - a) + 127) // 255
            rows.append(rgb)
        else:
            rows.append(bytes(line))
    return width, height, rows


def halve(width, height, rows):
    """The picture at half size, each pixel the rounded mean of a 2x2 block (an odd last row or
    column is dropped)."""
    out = []
    for y in range(height // 2):
        a, b = rows[2 * y], rows[2 * y + 1]
        line = bytearray(width // 2 * 3)
        for x in range(width // 2):
            for k in range(3):
                i = 6 * x + k
                line[3 * x + k] = (a[i] + a[i + 3] + b[i] + b[i + 3] + 2) // 4
        out.append(line)
    return width // 2, height // 2, out


def time_text(seconds):
    """Seconds with two decimals, the second dropped when it is 0: "0.7", "1.0", "0.05"."""
    text = "%.2f" % seconds
    return text[:-1] if text.endswith("0") else text


def draw_text(canvas, stride, x, y, text):
    for ch in text:
        for row, bits in enumerate(GLYPHS[ch]):
            for col in range(3):
                if bits & (4 >> col):
                    for dy in range(DOT):
                        start = (y + row * DOT + dy) * stride + (x + col * DOT) * 3
                        canvas[start:start + 3 * DOT] = bytes(INK) * DOT
        x += 4 * DOT


def write_png(path, width, height, canvas):
    """An RGB PNG; each row takes whichever of the filters None, Sub and Up leaves the smallest
    sum of magnitudes, the usual heuristic."""
    stride = width * 3
    blob, prev = bytearray(), bytes(stride)
    for y in range(height):
        line = canvas[y * stride:(y + 1) * stride]
        sub = bytes((line[i] - (line[i - 3] if i >= 3 else 0)) & 255 for i in range(stride))
        up = bytes((a - b) & 255 for a, b in zip(line, prev))

        def cost(filtered):
            return sum(v if v < 128 else 256 - v for v in filtered)
        kind, best = min(((0, bytes(line)), (1, sub), (2, up)), key=lambda f: cost(f[1]))
        blob.append(kind)
        blob.extend(best)
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(blob), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description="Lays the frames of a render out as one contact sheet PNG.")
    parser.add_argument("frames", help="the folder of frame-NNNNN.png files")
    parser.add_argument("sheet", help="the PNG file to write")
    parser.add_argument("--columns", type=int, default=5, help="frames per row (default 5)")
    parser.add_argument("--fps", type=float, default=10.0, help="frame rate for the times (default 10)")
    parser.add_argument("--full", action="store_true", help="frames at full size instead of half size")
    args = parser.parse_args()
    if args.columns < 1 or args.fps <= 0:
        parser.error("--columns must be at least 1 and --fps above 0")

    try:
        names = os.listdir(args.frames)
    except OSError as e:
        sys.exit("error: cannot list '%s': %s" % (args.frames, e.strerror))
    frames = sorted((int(m.group(1)), name) for name in names for m in [re.fullmatch(r"frame-(\d+)\.png", name)] if m)
    if not frames:
        sys.exit("error: '%s' holds no frame-NNNNN.png files" % args.frames)

    tiles = []
    for number, name in frames:
        try:
            tile = read_png(os.path.join(args.frames, name))
        except (OSError, ValueError, zlib.error) as e:
            sys.exit("error: %s: %s" % (name, e))
        tiles.append((number, tile if args.full else halve(*tile)))
    tile_w, tile_h = tiles[0][1][0], tiles[0][1][1]
    for number, (w, h, _) in tiles:
        if (w, h) != (tile_w, tile_h):
            sys.exit("error: frame %d is %dx%d, the first frame %dx%d" % (number, w, h, tile_w, tile_h))

    columns = min(args.columns, len(tiles))
    rows = (len(tiles) + columns - 1) // columns
    cell_w, cell_h = tile_w + GAP, tile_h + LABEL_H + GAP
    width = 2 * MARGIN + columns * cell_w - GAP
    height = 2 * MARGIN + rows * cell_h - GAP
    stride = width * 3
    canvas = bytearray(bytes(BACKGROUND) * (width * height))
    for index, (number, (_, _, pixels)) in enumerate(tiles):
        x0 = MARGIN + (index % columns) * cell_w
        y0 = MARGIN + (index // columns) * cell_h
        for y, line in enumerate(pixels):
            start = (y0 + y) * stride + x0 * 3
            canvas[start:start + len(line)] = line
        draw_text(canvas, stride, x0, y0 + tile_h + DOT, "%d %ss" % (number, time_text(number / args.fps)))
    write_png(args.sheet, width, height, canvas)
    print("wrote %s: %d frames, %dx%d" % (args.sheet, len(tiles), width, height))


if __name__ == "__main__":
    main()
