#!/usr/bin/env python3
"""Byte comparison of rendered PNG frames, with where they differ.

    frame_diff.py DIR_A DIR_B [FILE ...]

    frame_diff.py --self-test

Compares DIR_A/FILE with DIR_B/FILE for every FILE (default: every frame-*.png of DIR_A) and
exits 0 when each pair is byte-identical. Otherwise it prints, for every pair that differs, the
file, the number of pixels that differ, the largest channel difference and the bounding box
(x0,y0)-(x1,y1) of the difference (inclusive), then exits 1. A missing file is a difference.

The decoder reads the PNGs `orvik render` writes (8-bit RGBA or RGB, not interlaced, any zlib
level and any row filter); it needs nothing beyond the standard library.
"""
import os
import shutil
import struct
import sys
import zlib


def decode_png(path):
    """(width, height, channels, rows) with rows a list of bytes objects, one per pixel row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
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
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    channels = {6: 4, 2: 3, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace != 0:
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNGs are read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    if len(raw) < height * (stride + 1):
        raise ValueError(f"{path}: the image data is truncated")
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind > 4:
            raise ValueError(f"{path}: row {y} has the unknown filter {kind}")
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def describe(path_a, path_b):
    """None when the two files are byte-identical, else one line saying how they differ."""
    name = os.path.basename(path_a)
    for path in (path_a, path_b):
        if not os.path.isfile(path):
            return f"{name}: {path} is missing"
    with open(path_a, "rb") as fa, open(path_b, "rb") as fb:
        if fa.read() == fb.read():
            return None
    wa, ha, ca, rows_a = decode_png(path_a)
    wb, hb, cb, rows_b = decode_png(path_b)
    if (wa, ha, ca) != (wb, hb, cb):
        return f"{name}: {wa}x{ha}x{ca} against {wb}x{hb}x{cb}"
    count, worst = 0, 0
    x0, y0, x1, y1 = wa, ha, -1, -1
    for y in range(ha):
        ra, rb = rows_a[y], rows_b[y]
        if ra == rb:
            continue
        for x in range(wa):
            pa, pb = ra[x * ca:(x + 1) * ca], rb[x * ca:(x + 1) * ca]
            if pa == pb:
                continue
            count += 1
            worst = max(worst, max(abs(p - q) for p, q in zip(pa, pb)))
            x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
    if count == 0:
        return f"{name}: the same pixels in different PNG bytes"
    return f"{name}: {count} pixels differ by up to {worst}, within ({x0},{y0})-({x1},{y1})"


def _write_png(path, width, height, rows, filters):
    """An 8-bit RGBA PNG of `rows` (bytes per row), row y filtered with filters[y] (0 none, 1 sub,
    2 up), so that the decoder meets more than one filter."""
    raw = bytearray()
    prev = bytes(width * 4)
    for y, row in enumerate(rows):
        kind = filters[y]
        raw.append(kind)
        for i, x in enumerate(row):
            if kind == 1:
                x -= row[i - 4] if i >= 4 else 0
            elif kind == 2:
                x -= prev[i]
            raw.append(x & 0xFF)
        prev = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def self_test():
    import tempfile
    folder = tempfile.mkdtemp(prefix="frame_diff_self_test_")
    a, b = os.path.join(folder, "a"), os.path.join(folder, "b")
    os.makedirs(a)
    os.makedirs(b)
    rows = [bytes((10 * x + y) % 256 for x in range(4 * 5)) for y in range(3)]
    changed = [bytearray(r) for r in rows]
    changed[1][2 * 4 + 0] += 7   # pixel (2, 1), red
    changed[1][3 * 4 + 3] -= 1   # pixel (3, 1), alpha
    _write_png(os.path.join(a, "frame-00000.png"), 5, 3, rows, [0, 1, 2])
    _write_png(os.path.join(b, "frame-00000.png"), 5, 3, rows, [2, 0, 1])  # other bytes, same pixels
    _write_png(os.path.join(a, "frame-00001.png"), 5, 3, rows, [0, 0, 0])
    _write_png(os.path.join(b, "frame-00001.png"), 5, 3, [bytes(r) for r in changed], [1, 2, 0])
    _write_png(os.path.join(a, "frame-00002.png"), 5, 3, rows, [0, 0, 0])
    expected = [
        "frame-00000.png: the same pixels in different PNG bytes",
        "frame-00001.png: 2 pixels differ by up to 7, within (2,1)-(3,1)",
        f"frame-00002.png: {os.path.join(b, 'frame-00002.png')} is missing",
    ]
    got = [describe(os.path.join(a, n), os.path.join(b, n)) for n in sorted(os.listdir(a))]
    same = describe(os.path.join(a, "frame-00001.png"), os.path.join(a, "frame-00001.png"))
    shutil.rmtree(folder)
    if got != expected or same is not None:
        print("frame_diff self-test: FAILED\n  expected %r\n  got      %r\n  same file %r" % (expected, got, same))
        return 1
    print("frame_diff self-test: passed")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    dir_a, dir_b, names = argv[1], argv[2], argv[3:]
    if not names:
        names = sorted(n for n in os.listdir(dir_a) if n.startswith("frame-") and n.endswith(".png"))
    if not names:
        print(f"frame_diff: no frame-*.png in {dir_a}", file=sys.stderr)
        return 1
    differences = [d for d in (describe(os.path.join(dir_a, n), os.path.join(dir_b, n)) for n in names) if d]
    for line in differences:
        print(line)
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
