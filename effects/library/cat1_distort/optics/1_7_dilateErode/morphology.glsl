// Grey-scale morphology of the dilate / erode effects: maximum (dilation) or minimum (erosion)
// per channel over a set of taps. Taps are whole texels read with texelFetch, clamped to the
// texture's edge, so a result is exactly one of the input's texel values.
//
// Tap offsets: a kernel of `taps` taps per side spaced `spacing` pixels apart reads the offsets
// floor(t * spacing + 0.5) for t = -taps .. taps.

// The texel at integer pixel p, clamped to the texture.
vec4 orvikMorphFetch(sampler2D tex, ivec2 p) {
    ivec2 last = textureSize(tex, 0) - ivec2(1);
    return texelFetch(tex, clamp(p, ivec2(0), last), 0);
}

int orvikMorphOffset(int t, float spacing) { return int(floor(float(t) * spacing + 0.5)); }

// The input pixel under the output pixel at uv (the nearest texel; the identity for equal sizes).
ivec2 orvikMorphPixel(sampler2D tex, vec2 uv) {
    vec2 size = vec2(textureSize(tex, 0));
    return ivec2(floor(uv * size));
}

// Taps per side of the single-pass square kernel of radius r pixels: min(ceil(r), 8), so a
// radius up to 8 covers every pixel of the (2r+1) x (2r+1) square and larger radii are sampled
// on a 17 x 17 grid of spacing r / 8.
int orvikMorphSquareTaps(float r) { return int(min(ceil(r), 8.0)); }

// Square kernel of radius r pixels about p, every channel: max when dilate, else min.
vec4 orvikMorphSquare(sampler2D tex, ivec2 p, float r, bool dilate) {
    int n = orvikMorphSquareTaps(r);
    float spacing = n > 0 ? r / float(n) : 0.0;
    vec4 acc = orvikMorphFetch(tex, p);
    for (int ty = -n; ty <= n; ++ty) {
        int oy = orvikMorphOffset(ty, spacing);
        for (int tx = -n; tx <= n; ++tx) {
            vec4 c = orvikMorphFetch(tex, p + ivec2(orvikMorphOffset(tx, spacing), oy));
            acc = dilate ? max(acc, c) : min(acc, c);
        }
    }
    return acc;
}

// Square kernel on opacity only: the tap with the largest (dilate) or smallest (erode) alpha,
// colour and alpha together; on ties the centre, then the first in row order (ty, then tx, from
// -n upward).
vec4 orvikMorphSquareAlpha(sampler2D tex, ivec2 p, float r, bool dilate) {
    int n = orvikMorphSquareTaps(r);
    float spacing = n > 0 ? r / float(n) : 0.0;
    vec4 best = orvikMorphFetch(tex, p);
    for (int ty = -n; ty <= n; ++ty) {
        int oy = orvikMorphOffset(ty, spacing);
        for (int tx = -n; tx <= n; ++tx) {
            vec4 c = orvikMorphFetch(tex, p + ivec2(orvikMorphOffset(tx, spacing), oy));
            if (dilate ? c.a > best.a : c.a < best.a) best = c;
        }
    }
    return best;
}

// Line kernel along `axis` ((1,0) or (0,1)) of 2k+1 taps spaced `spacing` pixels, every channel.
vec4 orvikMorphLine(sampler2D tex, ivec2 p, ivec2 axis, int k, float spacing, bool dilate) {
    vec4 acc = orvikMorphFetch(tex, p);
    for (int t = -k; t <= k; ++t) {
        vec4 c = orvikMorphFetch(tex, p + axis * orvikMorphOffset(t, spacing));
        acc = dilate ? max(acc, c) : min(acc, c);
    }
    return acc;
}
