// The cell pattern of the cell-pattern generators (category 6): a Voronoi diagram of one feature
// point per cell of a square lattice, each point scattered in its cell by a per-cell random value
// and circling there as the evolution runs, shaded in five styles.
#include "lib/fbm.glsl"

// Four random values in [0, 1) of a lattice cell: the lattice hash, shifted by the texel of the
// random picture that the cell falls on (the picture repeats).
vec4 orvikCellRandom(sampler2D noise, vec2 cell) {
    ivec2 ts = max(textureSize(noise, 0), ivec2(1));
    ivec2 t = ivec2(mod(cell, vec2(ts)));
    vec4 n = texelFetch(noise, t, 0);
    vec4 h = vec4(orvikLatticeHash(vec3(cell, 0.0)), orvikLatticeHash(vec3(cell, 1.0)), orvikLatticeHash(vec3(cell, 2.0)),
                  orvikLatticeHash(vec3(cell, 3.0)));
    return fract(n + h);
}

// The feature point of a cell (cell units): the cell centre moved by up to diffusion / 2 per axis,
// along a closed path whose phase is the cell's random value plus time at a per-cell rate.
vec2 orvikCellPoint(vec4 r, vec2 cell, float diffusion, float time) {
    vec2 wobble = sin(6.2831853 * (r.xy + time * (0.25 + 0.5 * r.zw)));
    return cell + 0.5 + 0.5 * clamp(diffusion, 0.0, 1.0) * wobble;
}

// The grey value (0..1) of the pattern at p (cell units) in a style:
// 0 bubbles (a dome over each cell: sqrt(1 - (F1 / F2)^2)), 1 crystals ((F2 - F1) x 2, dark seams),
// 2 printed board (the same with the Chebyshev distance: rectangular plates), 3 crystallise (the
// nearest cell's random value, flat per cell), 4 tubes (exp(-40 (F2 - F1)^2), bright ridges on the
// seams). F1 and F2 are the distances to the nearest and second-nearest feature points.
float orvikCellValue(sampler2D noise, vec2 p, float diffusion, float time, int style) {
    vec2 base = floor(p);
    float f1 = 1e9, f2 = 1e9, c1 = 1e9, c2 = 1e9, nearestRandom = 0.0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            vec2 cell = base + vec2(float(i), float(j));
            vec4 r = orvikCellRandom(noise, cell);
            vec2 d = orvikCellPoint(r, cell, diffusion, time) - p;
            float e = length(d);
            if (e < f1) {
                f2 = f1;
                f1 = e;
                nearestRandom = r.w;
            } else if (e < f2) {
                f2 = e;
            }
            float c = max(abs(d.x), abs(d.y));
            if (c < c1) {
                c2 = c1;
                c1 = c;
            } else if (c < c2) {
                c2 = c;
            }
        }
    if (style == 0) {
        float q = f1 / max(f2, 1e-6);
        return sqrt(max(1.0 - q * q, 0.0));
    }
    if (style == 1) return clamp((f2 - f1) * 2.0, 0.0, 1.0);
    if (style == 2) return clamp((c2 - c1) * 2.0, 0.0, 1.0);
    if (style == 3) return nearestRandom;
    float seam = f2 - f1;
    return exp(-40.0 * seam * seam);
}

// The pattern point of a texture coordinate: centred, x widened by the width / height ratio so
// cells are square, shifted by offset (heights), stretched per axis and measured in cells of
// `size` heights.
vec2 orvikCellSpace(vec2 uv, float ratioWtoH, vec2 offset, vec2 stretch, float size) {
    vec2 q = (uv - 0.5) * vec2(ratioWtoH, 1.0) - offset;
    vec2 s = mix(stretch, vec2(1e-3), lessThan(abs(stretch), vec2(1e-3)));
    return q / (max(size, 1e-3) * s);
}

// Contrast about mid-grey, then the optional inversion; an opaque grey pixel.
vec4 orvikCellTone(float v, float contrast, int reverse) {
    v = clamp((v - 0.5) * contrast + 0.5, 0.0, 1.0);
    if (reverse != 0) v = 1.0 - v;
    return vec4(v, v, v, 1.0);
}
