// The pixelate pass of cat1_distort/transform/1_25_mxPixelate/: the picture drawn as a grid of
// flat cells. It reads the properties its including shader declares: _InputTex, _Stretch (the
// cell size (w, h) in units of the picture's width), _Offset (the grid moved by (x, y) cells),
// _Angle (the grid turned counter-clockwise by that many radians about the picture's centre) and
// _Pattern (0..1, the darkening of a cell towards its rim); the including pass defines the shape
// ORVIK_PIXELATE_SHAPE before the #include line:
//   0 quadrilateral  w x h rectangles;
//   1 square         w x w squares;
//   2 hexagon        the cells of the triangular lattice of centres 1 apart along the grid's x
//                    (rows (0.5, sqrt 3 / 2) apart), in cells of w x h;
//   3 triangle       rows 1 high of triangles 1 wide, pointing up and down by turns, apex of an
//                    up triangle at the top of its row;
//   4 circle         the disc inscribed in each w x h rectangle; transparent between the discs.
// Every pixel of a cell shows the picture's texel under the cell's centre (edge texels outside the
// picture), its colour times 1 - _Pattern x e^2, e the pixel's place from the centre (0) to the
// cell's rim (1); alpha is kept.

const float ORVIK_PIXELATE_ROOT3 = 1.7320508075688772;

// The centre of the cell holding the grid point g (grid units: one cell is 1 x 1), and through
// `rim` the point's place between that centre (0) and the rim (1).
vec2 orvikPixelateCell(vec2 g, int shape, out float rim) {
    if (shape == 2) {
        vec2 period = vec2(1.0, ORVIK_PIXELATE_ROOT3);
        vec2 a = mod(g, period) - 0.5 * period;
        vec2 b = mod(g - 0.5 * period, period) - 0.5 * period;
        vec2 l = dot(a, a) < dot(b, b) ? a : b;
        float e = max(abs(l.x), max(abs(0.5 * l.x + 0.5 * ORVIK_PIXELATE_ROOT3 * l.y),
                                    abs(-0.5 * l.x + 0.5 * ORVIK_PIXELATE_ROOT3 * l.y)));
        rim = 2.0 * e;
        return g - l;
    }
    if (shape == 3) {
        vec2 cell = floor(g);
        vec2 f = g - cell;
        if (f.y <= 2.0 * f.x && f.y <= 2.0 * (1.0 - f.x)) {
            // Up triangle (0, 0), (1, 0), (0.5, 1) of the unit square.
            float l2 = f.y, l1 = f.x - 0.5 * f.y, l0 = 1.0 - f.x - 0.5 * f.y;
            rim = 1.0 - 3.0 * min(l0, min(l1, l2));
            return cell + vec2(0.5, 1.0 / 3.0);
        }
        // Down triangle of apex (k, 0) with k = 0 or 1, top corners (k -/+ 0.5, 1).
        float k = f.x < 0.5 ? 0.0 : 1.0;
        float x = f.x - k;
        float la = 0.5 * f.y - x, lb = 0.5 * f.y + x, lc = 1.0 - f.y;
        rim = 1.0 - 3.0 * min(la, min(lb, lc));
        return cell + vec2(k, 2.0 / 3.0);
    }
    vec2 centre = floor(g) + 0.5;
    vec2 l = g - centre;
    rim = shape == 4 ? 2.0 * length(l) : 2.0 * max(abs(l.x), abs(l.y));
    return centre;
}

void main() {
    vec2 size = _InputTex_TexelSize.zw;
    vec2 cell = max(_Stretch.xy * size.x, vec2(1e-3));
    if (ORVIK_PIXELATE_SHAPE == 1) cell.y = cell.x;
    float c = cos(_Angle), s = sin(_Angle);
    vec2 p = v_uv * size - 0.5 * size;
    vec2 q = vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
    vec2 g = q / cell - _Offset.xy;
    float rim;
    vec2 centre = (orvikPixelateCell(g, ORVIK_PIXELATE_SHAPE, rim) + _Offset.xy) * cell;
    if (ORVIK_PIXELATE_SHAPE == 4 && rim > 1.0) {
        fragColor = vec4(0.0);
        return;
    }
    vec2 at = vec2(c * centre.x - s * centre.y, s * centre.x + c * centre.y) + 0.5 * size;
    ivec2 texel = clamp(ivec2(floor(at)), ivec2(0), ivec2(size) - 1);
    vec4 colour = texelFetch(_InputTex, texel, 0);
    float e = min(rim, 1.0);
    fragColor = vec4(colour.rgb * (1.0 - clamp(_Pattern, 0.0, 1.0) * e * e), colour.a);
}
