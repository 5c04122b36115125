#!/usr/bin/env python3
"""Lays the frames of a render out as one contact sheet PNG (standard library only).

    scripts/make_contact_sheet.py OUT_FRAMES_DIR SHEET_PNG [--columns N] [--fps N] [--full]

Reads OUT_FRAMES_DIR/frame-*.png (8-bit RGB or RGBA PNG files, as `orvik render` writes them) in
the order of their numbers and writes a grid of them, left to right and top to bottom, each frame
at half size (`--full`: at full size) with its number and time (number / fps; `--fps`, default 10,
the example project's rate) under it, e.g. "7 0.7s". Frames with transparency are shown over the
sheet's grey. The sheet is an RGB PNG compressed at zlib level 9.

    scripts/make_contact_sheet.py out/frames docs/example-frames.png
    scripts/make_contact_sheet.py --self-test
"""
import argparse
import os
import re
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_diff  # noqa: E402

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
    width, height, channels, decoded = frame_diff.decode_png(path)
    if channels not in (3, 4):
        raise ValueError("%s: only 8-bit non-interlaced RGB or RGBA PNG files are read" % path)
    rows = []
    for line in decoded:
        if channels == 4:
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


# ---- self-test: decoding every row filter, halving, the labels, the layout ---------------------

def _reference_filtered(kind, line, prev, bpp):
    """Row `line` filtered with PNG filter `kind` against the row above, `prev` (the PNG
    format's forward filters, written out on their own)."""
    out = bytearray()
    for i, x in enumerate(line):
        a = line[i - bpp] if i >= bpp else 0
        b = prev[i]
        c = prev[i - bpp] if i >= bpp else 0
        if kind == 0:
            pred = 0
        elif kind == 1:
            pred = a
        elif kind == 2:
            pred = b
        elif kind == 3:
            pred = (a + b) // 2
        else:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
        out.append((x - pred) % 256)
    return out


def _write_test_png(path, width, rows, colour, kinds):
    bpp = 4 if colour == 6 else 3
    blob, prev = bytearray(), bytes(width * bpp)
    for line, kind in zip(rows, kinds):
        blob.append(kind)
        blob.extend(_reference_filtered(kind, line, prev, bpp))
        prev = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, colour, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(blob))) + chunk(b"IEND", b""))


def self_test():
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    with tempfile.TemporaryDirectory(prefix="contact_sheet_self_test_") as temp:
        # Five rows of three RGB pixels with large steps, so a wrong predictor or a missed wrap
        # changes bytes; row y is filtered with filter y (None, Sub, Up, Average, Paeth). The
        # second pixel of the Paeth row meets the predictor's ties: in red, left a = 110, up
        # b = 80, up-left c = 100 (|a - c| = |a + b - 2c| = 10, b wins); in green a = 80,
        # b = 110, c = 100 (|b - c| = |a + b - 2c| = 10, a wins).
        rgb = [bytes((200, 10, 250, 5, 255, 0, 128, 64, 32)), bytes((0, 255, 1, 254, 2, 253, 3, 252, 4)),
               bytes((90, 180, 45, 250, 250, 250, 7, 9, 11)), bytes((100, 100, 255, 80, 110, 0, 129, 127, 128)),
               bytes((110, 80, 30, 190, 20, 240, 100, 100, 1))]
        path = os.path.join(temp, "rgb.png")
        _write_test_png(path, 3, rgb, 2, range(5))
        width, height, rows = read_png(path)
        expect((width, height) == (3, 5), "RGB size: got %dx%d, want 3x5" % (width, height))
        for y, (got, want) in enumerate(zip(rows, rgb)):
            expect(bytes(got) == want, "RGB row %d (filter %d): got %s, want %s" % (y, y, list(got), list(want)))

        # RGBA over the sheet's grey (40, 40, 46): opaque stays, clear becomes the grey, and
        # alpha 128 gives round((v * 128 + back * 127) / 255): 255 over 40 -> 147.92 -> 148,
        # 0 over 40 -> 19.92 -> 20, 100 over 46 -> 73.11 -> 73.
        rgba = [bytes((255, 0, 100, 128, 1, 2, 3, 255)), bytes((9, 9, 9, 0, 250, 251, 252, 255))]
        path = os.path.join(temp, "rgba.png")
        _write_test_png(path, 2, rgba, 6, (4, 3))
        _, _, rows = read_png(path)
        want = [bytes((148, 20, 73, 1, 2, 3)), bytes((40, 40, 46, 250, 251, 252))]
        expect([bytes(r) for r in rows] == want, "RGBA over grey: got %s, want %s" % ([list(r) for r in rows], [list(r) for r in want]))

        # Halving: each pixel the rounded mean of its 2x2 block; the odd last column goes.
        # Red of the first block: (0 + 1 + 2 + 3) / 4 = 1.5 -> 2; green (10 + 10 + 10 + 11) / 4
        # = 10.25 -> 10; blue (255 * 3 + 254) / 4 = 254.75 -> 255.
        top = bytes((0, 10, 255, 1, 10, 255, 99, 99, 99))
        bottom = bytes((2, 10, 255, 3, 11, 254, 99, 99, 99))
        w, h, half = halve(3, 2, [top, bottom])
        expect((w, h, [bytes(r) for r in half]) == (1, 1, [bytes((2, 10, 255))]),
               "halve: got %dx%d %s, want 1x1 [2, 10, 255]" % (w, h, [list(r) for r in half]))

        for seconds, text in ((0.0, "0.0"), (0.7, "0.7"), (1.0, "1.0"), (0.05, "0.05"), (1.25, "1.25")):
            expect(time_text(seconds) == text, "time_text(%s): got %r, want %r" % (seconds, time_text(seconds), text))

        # A sheet of three 4x4 frames, two columns, at full size: frame 10 (not frame 2, which
        # sorts after it by name) is the third tile, at the start of the second row, and its
        # label "10 1.0s" is drawn in the ink colour under it.
        frames = os.path.join(temp, "frames")
        os.makedirs(frames)
        colours = {1: (255, 0, 0), 2: (0, 255, 0), 10: (0, 0, 255)}
        for number, c in colours.items():
            _write_test_png(os.path.join(frames, "frame-%05d.png" % number), 4, [bytes(c) * 4] * 4, 2, [0] * 4)
        sheet = os.path.join(temp, "sheet.png")
        argv = sys.argv
        try:
            sys.argv = ["make_contact_sheet.py", frames, sheet, "--columns", "2", "--full"]
            main()
        finally:
            sys.argv = argv
        width, height, rows = read_png(sheet)
        cell_h = 4 + LABEL_H + GAP

        def pixel(x, y):
            return tuple(rows[y][3 * x:3 * x + 3])
        expect(pixel(MARGIN, MARGIN) == colours[1], "tile 1 at the top left")
        expect(pixel(MARGIN + 4 + GAP, MARGIN) == colours[2], "tile 2 right of it")
        expect(pixel(MARGIN, MARGIN + cell_h) == colours[10], "frame 10 first in the second row")
        expect(pixel(MARGIN + 3, MARGIN + cell_h + 3) == colours[10], "frame 10 fills its tile")
        # The top row of the glyph "1" is 010: ink at its middle column, none at its left.
        label_y = MARGIN + cell_h + 4 + DOT
        expect(pixel(MARGIN + DOT, label_y) == INK, "the label's first digit is inked")
        expect(pixel(MARGIN, label_y) == BACKGROUND, "the label's first column is blank")
        expect(pixel(width - 1, height - 1) == BACKGROUND, "the empty fourth cell is background")

    for failure in failures:
        print("make_contact_sheet self-test: " + failure)
    print("make_contact_sheet self-test: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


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
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    main()
