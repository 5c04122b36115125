// The cell lattices of the polygon effects (cat1_distort/optics/1_36_PolygonRotation/ and
// 1_37_PolygonPosition/). A point c is given in cell units (the lattice scaled so that a cell is
// 1 across); orvikPolygonCell returns the centre of the cell holding it (cell units) and an integer
// key that names the cell. Shapes:
//  0 squares: the unit squares [i, i + 1) x [j, j + 1);
//  1 hexagons: the cells of the hexagonal lattice spanned by (1, 0) and (1/2, sqrt(3)/2) (centres 1
//    apart, so a hexagon is 1 across its flat sides), each point to its nearest centre;
//  2 triangles: equilateral triangles of side 1, the lattice above cut along its three directions;
//    the centre is the triangle's centroid;
//  3 rhombi: squares turned by 45 degrees whose diagonals (along x and y) are 1.
// orvikPolygonNoise reads the 256 x 256 noise picture at the cell's key moved by the seed.

const float ORVIK_POLYGON_SQRT3 = 1.7320508;

void orvikPolygonCell(vec2 c, int shape, out vec2 centre, out ivec2 key) {
    if (shape == 1) {
        vec2 r = vec2(1.0, ORVIK_POLYGON_SQRT3);
        vec2 h = r * 0.5;
        vec2 a = mod(c, r) - h;
        vec2 b = mod(c - h, r) - h;
        centre = dot(a, a) < dot(b, b) ? c - a : c - b;
        key = ivec2(floor(2.0 * centre.x + 0.5), floor(2.0 * centre.y / ORVIK_POLYGON_SQRT3 + 0.5));
        return;
    }
    if (shape == 2) {
        float v = c.y / (0.5 * ORVIK_POLYGON_SQRT3);
        float u = c.x - 0.5 * v;
        vec2 cell = floor(vec2(u, v));
        vec2 f = vec2(u, v) - cell;
        bool upper = f.x + f.y >= 1.0;
        vec2 s = cell + (upper ? vec2(2.0 / 3.0) : vec2(1.0 / 3.0));
        centre = vec2(s.x + 0.5 * s.y, s.y * 0.5 * ORVIK_POLYGON_SQRT3);
        key = ivec2(2 * int(cell.x) + (upper ? 1 : 0), int(cell.y));
        return;
    }
    if (shape == 3) {
        vec2 cell = floor(vec2(c.x + c.y, c.y - c.x));
        vec2 m = cell + 0.5;
        centre = vec2(m.x - m.y, m.x + m.y) * 0.5;
        key = ivec2(cell);
        return;
    }
    vec2 cell = floor(c);
    centre = cell + 0.5;
    key = ivec2(cell);
}

// The noise texel of the cell `key` (exact bytes / 255, no filtering), the key moved by
// (floor(53 seed), floor(29 seed)) and wrapped into the 256 x 256 picture.
vec4 orvikPolygonNoise(sampler2D noise, ivec2 key, float seed) {
    ivec2 k = key + ivec2(int(floor(seed * 53.0)), int(floor(seed * 29.0)));
    return texelFetch(noise, k & ivec2(255), 0);
}
