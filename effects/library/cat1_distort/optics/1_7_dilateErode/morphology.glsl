// Grey-scale morphology of the dilate / erode effects: maximum (dilation) or minimum (erosion)
// per channel over a set of taps. Taps are whole texels read with texelFetch, clamped to the
// texture's edge, so a result is exactly one of the input's texel values.
//
// A kernel of radius r pixels reaches R = floor(r + 0.5) whole pixels to each side and reads every
// offset in [-R, R]: there are no gaps at any radius.

// The texel at integer pixel p, clamped to the texture.
vec4 orvikMorphFetch(sampler2D tex, ivec2 p) {
    ivec2 last = textureSize(tex, 0) - ivec2(1);
    return texelFetch(tex, clamp(p, ivec2(0), last), 0);
}

// Whole pixels reached by a kernel of radius r: r rounded half up.
int orvikMorphReach(float r) { return int(floor(r + 0.5)); }

// The input pixel under the output pixel at uv (the nearest texel; the identity for equal sizes).
ivec2 orvikMorphPixel(sampler2D tex, vec2 uv) {
    vec2 size = vec2(textureSize(tex, 0));
    return ivec2(floor(uv * size));
}

// Square kernel of radius r pixels about p, every channel: max when dilate, else min, over all
// (2R + 1)^2 texels.
vec4 orvikMorphSquare(sampler2D tex, ivec2 p, float r, bool dilate) {
    int n = orvikMorphReach(r);
    vec4 acc = orvikMorphFetch(tex, p);
    for (int oy = -n; oy <= n; ++oy) {
        for (int ox = -n; ox <= n; ++ox) {
            vec4 c = orvikMorphFetch(tex, p + ivec2(ox, oy));
            acc = dilate ? max(acc, c) : min(acc, c);
        }
    }
    return acc;
}

// Square kernel on opacity only: the texel of the square with the largest (dilate) or smallest
// (erode) alpha, colour and alpha together; on ties the centre, then the first in row order (oy,
// then ox, from -R upward).
vec4 orvikMorphSquareAlpha(sampler2D tex, ivec2 p, float r, bool dilate) {
    int n = orvikMorphReach(r);
    vec4 best = orvikMorphFetch(tex, p);
    for (int oy = -n; oy <= n; ++oy) {
        for (int ox = -n; ox <= n; ++ox) {
            vec4 c = orvikMorphFetch(tex, p + ivec2(ox, oy));
            if (dilate ? c.a > best.a : c.a < best.a) best = c;
        }
    }
    return best;
}

// Line kernel along `axis` ((1,0) or (0,1)) reaching `reach` pixels to each side, every channel,
// on a picture that is already the max / min over `covered` pixels to each side along the axis
// (0 for a plain picture). Taps at 0, +-d, +-2d, ... and +-reach with d = 2 covered + 1: each tap
// stands for the 2 covered + 1 pixels about it, so the taps together cover the whole interval
// [-(reach + covered), reach + covered] of the plain picture with about reach / d taps per side.
vec4 orvikMorphLine(sampler2D tex, ivec2 p, ivec2 axis, int reach, int covered, bool dilate) {
    int d = 2 * max(covered, 0) + 1;
    vec4 acc = orvikMorphFetch(tex, p);
    for (int o = d; o < reach + d; o += d) {
        int t = min(o, reach);
        vec4 c = orvikMorphFetch(tex, p + axis * t);
        acc = dilate ? max(acc, c) : min(acc, c);
        c = orvikMorphFetch(tex, p - axis * t);
        acc = dilate ? max(acc, c) : min(acc, c);
    }
    return acc;
}
