// Edge images of the find-edges effects (cat4_blur/4_74_lookupEdge/).
//
// The edge strength of a channel is the length of its 3x3 Sobel gradient, clamped to 0..1: a
// black-to-white step unsmoothed has a gradient of 4 on the two pixels beside it, so any step of a
// quarter of the full contrast or more saturates at 1, and so do the strong edges of a smoothed
// picture (a full step smoothed over 2.3 texels still reaches about 2.2), which a threshold of 1
// keeps; a flat area gives 0. Every read is clamped to the centres of the edge texels (the border
// repeats the edge pixels, so a flat picture has no edge along its frame). `ts` is the read
// texture's texel size (1/w, 1/h, w, h): the taps step by texels of the picture that is read,
// whatever the size of the target.
//
// The steps after the gradient, in this order: a threshold (strengths below it become 0, as on a
// flat area), the reading (plain: dark edges on a white picture, 1 - e; inverted: bright edges on
// black, e), the mix towards the picture by an opacity (0: edges, 1: the picture), and optionally
// the black-background removal: the largest channel m becomes the coverage and the colour is
// divided by it, so the black around the bright edges of an inverted image turns transparent.
#include "lib/color.glsl"

// Tap kinds: the colour channels, their Rec. 601 luma, or the red channel of a single-channel
// texture.
#define ORVIK_EDGE_TAP_RGB 0
#define ORVIK_EDGE_TAP_LUMA 1
#define ORVIK_EDGE_TAP_RED 2

vec4 orvikEdgeRead(sampler2D tex, vec2 uv, vec4 ts) {
    vec2 lo = 0.5 * ts.xy;
    return texture(tex, clamp(uv, lo, 1.0 - lo));
}

vec3 orvikEdgeTapValue(vec4 c, int kind) {
    if (kind == ORVIK_EDGE_TAP_LUMA) return vec3(orvikLuma601(c.rgb));
    if (kind == ORVIK_EDGE_TAP_RED) return vec3(c.r);
    return c.rgb;
}

// The picture smoothed over `radius` texels: the mean of the pixel and four linear-filtered reads
// at (+-radius / 2, +-radius / 2) texels. A radius of 0 or less reads the pixel alone.
vec3 orvikEdgeSmoothTap(sampler2D tex, vec2 uv, vec4 ts, float radius, int kind) {
    vec3 c = orvikEdgeTapValue(orvikEdgeRead(tex, uv, ts), kind);
    if (radius <= 0.0) return c;
    vec2 h = 0.5 * radius * ts.xy;
    c += orvikEdgeTapValue(orvikEdgeRead(tex, uv + vec2(-h.x, -h.y), ts), kind);
    c += orvikEdgeTapValue(orvikEdgeRead(tex, uv + vec2(h.x, -h.y), ts), kind);
    c += orvikEdgeTapValue(orvikEdgeRead(tex, uv + vec2(-h.x, h.y), ts), kind);
    c += orvikEdgeTapValue(orvikEdgeRead(tex, uv + vec2(h.x, h.y), ts), kind);
    return c * 0.2;
}

// Per-channel edge strength at uv of the picture smoothed over `radius` texels (0: unsmoothed).
vec3 orvikEdgeSobel(sampler2D tex, vec2 uv, vec4 ts, float radius, int kind) {
    vec2 d = ts.xy;
    vec3 l00 = orvikEdgeSmoothTap(tex, uv + vec2(-d.x, -d.y), ts, radius, kind);
    vec3 l10 = orvikEdgeSmoothTap(tex, uv + vec2(0.0, -d.y), ts, radius, kind);
    vec3 l20 = orvikEdgeSmoothTap(tex, uv + vec2(d.x, -d.y), ts, radius, kind);
    vec3 l01 = orvikEdgeSmoothTap(tex, uv + vec2(-d.x, 0.0), ts, radius, kind);
    vec3 l21 = orvikEdgeSmoothTap(tex, uv + vec2(d.x, 0.0), ts, radius, kind);
    vec3 l02 = orvikEdgeSmoothTap(tex, uv + vec2(-d.x, d.y), ts, radius, kind);
    vec3 l12 = orvikEdgeSmoothTap(tex, uv + vec2(0.0, d.y), ts, radius, kind);
    vec3 l22 = orvikEdgeSmoothTap(tex, uv + vec2(d.x, d.y), ts, radius, kind);
    vec3 gx = (l20 + 2.0 * l21 + l22) - (l00 + 2.0 * l01 + l02);
    vec3 gy = (l02 + 2.0 * l12 + l22) - (l00 + 2.0 * l10 + l20);
    return clamp(sqrt(gx * gx + gy * gy), 0.0, 1.0);
}

// Threshold on the strength, then the reading: dark edges on white (1 - e), or inverted, bright
// edges on black (e).
vec3 orvikEdgeFinish(vec3 e, float threshold, bool invert) {
    e = mix(vec3(0.0), e, step(vec3(threshold), e));
    return invert ? e : 1.0 - e;
}

// The colour c with the black-background removal: coverage m = max channel times `alpha`, colour
// c / m (transparent black where c is black).
vec4 orvikEdgeUnmult(vec3 c, float alpha) {
    float m = max(max(c.r, c.g), c.b);
    if (m <= 0.0) return vec4(0.0);
    return vec4(c / m, m * alpha);
}

// The edge image of a colour picture `tex` at uv, mixed towards `picture` by `opacity`, with the
// picture's alpha; `desaturate` measures the edges of the luma instead of each channel.
vec4 orvikFindEdgesOf(sampler2D tex, vec4 ts, vec2 uv, vec4 picture, float radius, float threshold, bool invert,
                      bool desaturate, float opacity, bool unmult) {
    vec3 e = orvikEdgeSobel(tex, uv, ts, radius, desaturate ? ORVIK_EDGE_TAP_LUMA : ORVIK_EDGE_TAP_RGB);
    e = orvikEdgeFinish(e, threshold, invert);
    vec3 pictureColour = desaturate ? vec3(orvikLuma601(picture.rgb)) : picture.rgb;
    vec3 c = mix(e, pictureColour, clamp(opacity, 0.0, 1.0));
    return unmult ? orvikEdgeUnmult(c, picture.a) : vec4(c, picture.a);
}

// The same, mixed with `tex` itself.
vec4 orvikFindEdges(sampler2D tex, vec4 ts, vec2 uv, float radius, float threshold, bool invert, bool desaturate,
                    float opacity, bool unmult) {
    return orvikFindEdgesOf(tex, ts, uv, orvikEdgeRead(tex, uv, ts), radius, threshold, invert, desaturate, opacity,
                            unmult);
}

// The edge image of a single-channel picture (its red channel) as the grey value v in r, g and b.
// A single channel has no alpha of its own: the alpha is 1, or with `coverage` the value itself (the
// black-background removal of a single channel), so an R8 target keeps v either way.
vec4 orvikFindEdgesSingle(sampler2D tex, vec4 ts, vec2 uv, float radius, float threshold, bool invert, float opacity,
                          bool coverage) {
    float e = orvikEdgeSobel(tex, uv, ts, radius, ORVIK_EDGE_TAP_RED).r;
    e = orvikEdgeFinish(vec3(e), threshold, invert).r;
    float v = mix(e, orvikEdgeRead(tex, uv, ts).r, clamp(opacity, 0.0, 1.0));
    return vec4(v, v, v, coverage ? v : 1.0);
}

// A single-channel value (red) as colour: grey at alpha 1, or with `coverage` white at alpha v.
vec4 orvikEdgeSingleToRgba(float v, bool coverage) { return coverage ? vec4(1.0, 1.0, 1.0, v) : vec4(v, v, v, 1.0); }

// A colour as one channel: its luma times its alpha, in r, g and b; alpha 1, or with `coverage` the
// value itself.
vec4 orvikEdgeRgbaToSingle(vec4 c, bool coverage) {
    float v = orvikLuma601(c.rgb) * c.a;
    return vec4(v, v, v, coverage ? v : 1.0);
}
