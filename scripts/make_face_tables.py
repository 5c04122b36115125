#!/usr/bin/env python3
"""Generates native/face/FaceTables.cpp, the built-in tables of the face model.

    python3 scripts/make_face_tables.py [--output native/face/FaceTables.cpp] [--check]

The output is committed and never edited by hand: change this script and run it again. --check
regenerates into memory and exits 1 when the committed file differs.

What the tables are, and why they hold these values
---------------------------------------------------

kAllFaceVertexMap (612 entries) and kEyeVertexMap (205 entries)
    The vertex maps of the full-face mask and the eye-region mask: mask point i becomes vertex
    map[i] of the face-mask mesh that the scene supplies. They belong to those meshes. The mask
    meshes our scenes use are numbered so that their first eight vertices are the ones the
    mask's first eight points land on, and every other vertex is in the mask's point order. So
    each map is a permutation: the eight leading values (303, 237, 239, 290, 291, 310, 309, 308
    for the full face; 17, 40, 39, 37, 34, 33, 24, 23 for the eye region), then every remaining
    value of 0..611 (0..204) in increasing order.

kFace3DUvs (3448 (u, v) pairs) and kFace3DTriangles (6736 triangles, 20208 indices)
    The topology of the dense 3D faces that a host delivers: vertex i of every 3D face takes
    uv i, and all faces share the triangle list. No host library in use here delivers 3D faces,
    so the topology is our own, and a host that delivers them must deliver vertices in this
    order. It is a face-shaped sheet in the uv square: 64 horizontal rows from the forehead
    (v = 0.04) to the chin (v = 0.96); row r holds n_r vertices spread evenly across the width of
    an egg-shaped outline at that height (wider at the cheeks than at the chin). Neighbouring rows
    are stitched by a zip that always advances along the row whose next vertex lies further left,
    which gives n_a + n_b - 2 triangles per pair of rows, each with two vertices on one row and one
    on the other, so none is degenerate; every triangle is wound the same way (counter-clockwise
    in uv with v growing downward seen as screen space, checked below). A sheet of V vertices with
    B boundary edges has 2V - B - 2 triangles; B = n_first + n_last + 2 x (rows - 1), so the first
    and last rows hold 17 vertices each (B = 160) and the others share the rest of the 3448. The
    vertex closest to (0.3288, 0.3898) is moved onto that point and renumbered 0 (the topology's
    first texture coordinate); the checks below confirm that the move keeps every triangle's
    winding and area.

kTestFacePoints (424 floats) and kTestFaceValues (216 floats)
    The test faces of the editor path: two faces of 106 normalised landmarks (x then y, 0..1 of
    the frame, y growing downward), in the index roles of the landmark scheme: 0..32 the contour
    from the upper left (at eye height) down to the chin (16) and up to the upper right, 33..37
    and 64..67 the left eyebrow (upper and lower line, outer to inner), 38..42 and 68..71 the
    right one (inner to outer), 43..46 the nose bridge down to the tip, 47..51 the nostril line
    (49 in the middle), 78/79, 80/81 and 82/83 the sides of the nose (upper, middle, lower),
    52..57 and 72..74 the left eye (52 outer corner, 53/72/54 upper lid, 55 inner corner,
    56/73/57 lower lid, 74 its centre), 58..63 and 75..77 the right eye (the mirror image:
    58 inner corner, 61 outer corner), 84..95 the outer lip line clockwise from the left corner
    (87 top middle, 93 bottom middle), 96..103 the inner lip line (98 top, 102 bottom), 104 and
    105 the pupils. Each face is one symmetric canonical face (left half listed, right half its
    mirror by the landmark mirror table) with a slight asymmetry, placed by scale, rotation and
    offset in a 3:4 portrait frame: face 1 centred and turned by 4 degrees, face 2 smaller at the
    upper right and turned by -6 degrees. The eyes are open (lid gap 0.36 of the eye width) and
    the lips slightly parted (0.1 of the nose length), so no closed-eye or closed-mouth rule
    fires on them.
    kTestFaceValues is one face in the layout of a landmark text (yaw, pitch, roll, then the 212
    coordinates of face 1) followed by its faceID 0; the model reads the first three values and
    the last.
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_OUTPUT = os.path.join(ROOT, "native", "face", "FaceTables.cpp")

# ---- vertex maps -----------------------------------------------------------------------------

ALL_FACE_LEAD = [303, 237, 239, 290, 291, 310, 309, 308]
EYE_LEAD = [17, 40, 39, 37, 34, 33, 24, 23]


def lead_then_rest(lead, count):
    rest = [v for v in range(count) if v not in set(lead)]
    table = lead + rest
    assert sorted(table) == list(range(count))
    return table


# ---- 3D face topology ------------------------------------------------------------------------

VERTEX_COUNT = 3448
TRIANGLE_COUNT = 6736
ROWS = 64
END_ROW_VERTICES = 17
FIRST_UV = (0.3288, 0.3898)


def row_half_width(v):
    """Half-width of the face outline at height v (0 forehead .. 1 chin) in uv units."""
    # An egg: widest a little above the middle, narrowing more toward the chin.
    t = (v - 0.04) / 0.92
    top = math.sin(math.pi * min(t / 0.42, 1.0) * 0.5)
    bottom = math.cos(math.pi * max((t - 0.42) / 0.58, 0.0) * 0.5)
    shape = top if t < 0.42 else bottom
    return 0.08 + 0.34 * max(shape, 0.0) ** 0.8


def row_counts():
    heights = [0.04 + 0.92 * r / (ROWS - 1) for r in range(ROWS)]
    widths = [row_half_width(v) for v in heights]
    inner_total = VERTEX_COUNT - 2 * END_ROW_VERTICES
    inner_widths = widths[1:-1]
    scale = inner_total / sum(inner_widths)
    counts = [max(END_ROW_VERTICES, int(round(w * scale))) for w in inner_widths]
    # Settle the rounding on the widest rows, one vertex at a time.
    order = sorted(range(len(counts)), key=lambda i: -inner_widths[i])
    k = 0
    while sum(counts) != inner_total:
        i = order[k % len(order)]
        counts[i] += 1 if sum(counts) < inner_total else -1
        k += 1
    return heights, widths, [END_ROW_VERTICES] + counts + [END_ROW_VERTICES]


def build_topology():
    heights, widths, counts = row_counts()
    assert sum(counts) == VERTEX_COUNT
    uvs, rows = [], []
    for v, w, n in zip(heights, widths, counts):
        row = []
        for i in range(n):
            u = 0.5 - w + 2.0 * w * i / (n - 1)
            row.append(len(uvs))
            uvs.append([u, v])
        rows.append(row)
    triangles = []
    for a, b in zip(rows, rows[1:]):
        i = j = 0
        while i < len(a) - 1 or j < len(b) - 1:
            # Advance along the row whose next vertex lies further left (ties: the upper row).
            take_a = j == len(b) - 1 or (i < len(a) - 1 and uvs[a[i + 1]][0] <= uvs[b[j + 1]][0])
            if take_a:
                triangles.append((a[i], b[j], a[i + 1]))
                i += 1
            else:
                triangles.append((a[i], b[j], b[j + 1]))
                j += 1
    assert len(triangles) == TRIANGLE_COUNT, len(triangles)

    # The vertex nearest FIRST_UV moves onto it and becomes vertex 0.
    nearest = min(range(VERTEX_COUNT), key=lambda k: (uvs[k][0] - FIRST_UV[0]) ** 2 + (uvs[k][1] - FIRST_UV[1]) ** 2)
    uvs[nearest] = list(FIRST_UV)
    renumber = list(range(VERTEX_COUNT))
    renumber[0], renumber[nearest] = nearest, 0
    uvs[0], uvs[nearest] = uvs[nearest], uvs[0]
    triangles = [tuple(renumber[x] for x in t) for t in triangles]
    check_topology(uvs, triangles)
    return uvs, triangles


def signed_area(uvs, t):
    (ax, ay), (bx, by), (cx, cy) = (uvs[t[0]], uvs[t[1]], uvs[t[2]])
    return 0.5 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))


def check_topology(uvs, triangles):
    assert len(uvs) == VERTEX_COUNT and len(triangles) == TRIANGLE_COUNT
    assert tuple(uvs[0]) == FIRST_UV
    assert all(0.0 <= c <= 1.0 for uv in uvs for c in uv)
    used = set()
    for t in triangles:
        assert len(set(t)) == 3
        used.update(t)
    assert used == set(range(VERTEX_COUNT)), "every vertex is used"
    areas = [signed_area(uvs, t) for t in triangles]
    sign = 1 if areas[0] > 0 else -1
    assert all(a * sign > 1e-7 for a in areas), "one winding, no degenerate triangle"
    # Manifold sheet: every edge belongs to one or two triangles, and the triangles are connected.
    edges = {}
    for n, t in enumerate(triangles):
        for e in ((t[0], t[1]), (t[1], t[2]), (t[2], t[0])):
            edges.setdefault(tuple(sorted(e)), []).append(n)
    assert all(len(f) <= 2 for f in edges.values())
    boundary = sum(1 for f in edges.values() if len(f) == 1)
    assert boundary == 2 * VERTEX_COUNT - TRIANGLE_COUNT - 2, boundary
    neighbours = [[] for _ in triangles]
    for f in edges.values():
        if len(f) == 2:
            neighbours[f[0]].append(f[1])
            neighbours[f[1]].append(f[0])
    seen, stack = {0}, [0]
    while stack:
        for m in neighbours[stack.pop()]:
            if m not in seen:
                seen.add(m)
                stack.append(m)
    assert len(seen) == TRIANGLE_COUNT, "one connected surface"


# ---- test faces ------------------------------------------------------------------------------

MIRROR = [32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6,
          5, 4, 3, 2, 1, 0, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 43, 44, 45, 46, 51, 50, 49, 48, 47, 61, 60, 59,
          58, 63, 62, 55, 54, 53, 52, 57, 56, 71, 70, 69, 68, 67, 66, 65, 64, 75, 76, 77, 72, 73, 74, 79, 78, 81,
          80, 83, 82, 90, 89, 88, 87, 86, 85, 84, 95, 94, 93, 92, 91, 100, 99, 98, 97, 96, 103, 102, 101, 105, 104]


def canonical_face():
    """106 points of a symmetric face; x right, y down, unit = half the head width; origin between the eyes."""
    p = [None] * 106
    # Contour 0..16 (left half): from eye height down round the jaw to the chin.
    for i in range(17):
        a = (i / 16) * (math.pi / 2)
        p[i] = (-math.cos(a) * (1.0 - 0.12 * (i / 16)), -0.1 + 1.45 * math.sin(a) ** 1.15)
    p[16] = (0.0, 1.35)  # the chin, on the centre line
    # Left eyebrow: upper line 33 (outer) .. 37 (inner); lower line 64 (outer) .. 67 (inner).
    for k, (x, y) in enumerate([(-0.86, -0.48), (-0.72, -0.60), (-0.56, -0.64), (-0.40, -0.62), (-0.22, -0.56)]):
        p[33 + k] = (x, y)
    for k, (x, y) in enumerate([(-0.74, -0.52), (-0.57, -0.55), (-0.41, -0.54), (-0.25, -0.50)]):
        p[64 + k] = (x, y)
    # Nose bridge and tip, nostril line, sides.
    for k, y in enumerate([-0.36, -0.12, 0.12, 0.36]):
        p[43 + k] = (0.0, y)
    p[47], p[48], p[49] = (-0.20, 0.44), (-0.10, 0.49), (0.0, 0.51)
    p[78], p[80], p[82] = (-0.14, -0.26), (-0.15, 0.10), (-0.24, 0.36)
    # Left eye.
    p[52], p[53], p[72], p[54] = (-0.70, -0.22), (-0.60, -0.29), (-0.48, -0.31), (-0.36, -0.28)
    p[55], p[56], p[73], p[57] = (-0.26, -0.21), (-0.36, -0.16), (-0.48, -0.15), (-0.60, -0.16)
    p[74] = (-0.48, -0.23)
    p[104] = (-0.48, -0.23)
    # Lips: outer line from the left corner, inner line from the left inner corner.
    p[84], p[85], p[86], p[87] = (-0.38, 0.80), (-0.25, 0.72), (-0.10, 0.68), (0.0, 0.70)
    p[95], p[94], p[93] = (-0.27, 0.90), (-0.12, 0.95), (0.0, 0.96)
    p[96], p[97], p[98] = (-0.30, 0.80), (-0.12, 0.77), (0.0, 0.775)
    p[103], p[102] = (-0.12, 0.855), (0.0, 0.862)
    # The right half is the mirror image of the left.
    for i in range(106):
        j = MIRROR[i]
        if p[i] is None and p[j] is not None:
            p[i] = (-p[j][0], p[j][1])
    assert all(q is not None for q in p)
    for i in range(106):
        if MIRROR[i] == i:
            assert p[i][0] == 0.0, i
    return p


def place_face(points, centre, half_width, degrees, skew):
    """Normalised coordinates in a 3:4 portrait frame (x over the width, y over the height)."""
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    out = []
    for i, (x, y) in enumerate(points):
        # A slight asymmetry: the right half a little narrower, as in a face turned a little.
        if x > 0:
            x *= 1.0 - skew
        px = half_width * (c * x - s * y)
        py = half_width * (s * x + c * y)
        out.append((centre[0] + px, centre[1] + py * 0.75))
    for x, y in out:
        assert 0.0 < x < 1.0 and 0.0 < y < 1.0
    return out


def test_faces():
    face = canonical_face()
    face1 = place_face(face, (0.50, 0.46), 0.20, 4.0, 0.04)
    face2 = place_face(face, (0.74, 0.24), 0.12, -6.0, 0.08)
    points = [c for pt in face1 + face2 for c in pt]
    assert len(points) == 424
    check_face(face1)
    check_face(face2)
    values = [3.5, -2.0, 4.0] + points[:212] + [0.0]
    assert len(values) == 216
    return points, values


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def check_face(p):
    # Eyes open, lips parted (in pixels of a 1080 x 1440 frame, where the measures are taken).
    q = [(x * 1080, y * 1440) for x, y in p]
    assert dist(q[72], q[73]) / dist(q[52], q[55]) > 0.28
    assert dist(q[75], q[76]) / dist(q[58], q[61]) > 0.28
    assert dist(q[98], q[102]) / dist(q[43], q[49]) > 0.07


# ---- output ----------------------------------------------------------------------------------


def fmt_float(v):
    text = f"{v:.6g}"
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


def emit_array(name, ctype, size_expr, values, per_line, fmt):
    lines = [f"const std::array<{ctype}, {size_expr}> {name} = {{{{"]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(fmt(v) for v in values[i:i + per_line]) + ",")
    lines.append("}};")
    return "\n".join(lines)


def generate():
    all_face = lead_then_rest(ALL_FACE_LEAD, 612)
    eye = lead_then_rest(EYE_LEAD, 205)
    uvs, triangles = build_topology()
    points, values = test_faces()
    flat_uvs = [round(c, 6) for uv in uvs for c in uv]
    flat_tris = [i for t in triangles for i in t]
    parts = [
        "// Generated by scripts/make_face_tables.py; do not edit (change the script and run it again).",
        "// The script's header explains the tables and their values.",
        '#include "native/face/FaceTables.h"',
        "",
        "namespace ZRCoreRender::Face {",
        "",
        emit_array("kAllFaceVertexMap", "int", "612", all_face, 16, str),
        "",
        emit_array("kEyeVertexMap", "int", "205", eye, 16, str),
        "",
        emit_array("kFace3DUvs", "float", "3448 * 2", flat_uvs, 8, fmt_float),
        "",
        emit_array("kFace3DTriangles", "int", "20208", flat_tris, 15, str),
        "",
        emit_array("kTestFacePoints", "float", "424", points, 8, fmt_float),
        "",
        emit_array("kTestFaceValues", "float", "216", values, 8, fmt_float),
        "",
        "}  // namespace ZRCoreRender::Face",
        "",
    ]
    return "\n".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=DEFAULT_OUTPUT)
    parser.add_argument("--check", action="store_true", help="exit 1 when the committed file differs")
    args = parser.parse_args()
    text = generate()
    if args.check:
        with open(args.output, encoding="utf-8") as f:
            same = f.read() == text
        print(("up to date: " if same else "out of date: ") + args.output)
        return 0 if same else 1
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote " + args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
