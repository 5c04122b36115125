// The RGB split of cat3_colour/3_40_RGBSplit/: the centre channel (0 R, 1 G, 2 B) stays, the two
// other channels are drawn displaced. Units: texture space of the canvas being drawn (uv in 0..1;
// an offset of 1 is the whole width or height). Reads outside the texture are transparent black.
//
// With the offset d = strength x (cos a, sin a), a the angle in degrees counter-clockwise from +x:
//   channel k1 = (centre + 1) mod 3 is drawn moved by +d (read at uv - d),
//   channel k2 = (centre + 2) mod 3 is drawn moved by -d (read at uv + d).
// Colours combine premultiplied: P = (rgb x a, a) of a read; P0 is the undisplaced read at uv and
// R_i the read that channel i comes from (P0 for the centre channel in the split by angle).
// The looks (straight result; a channel value is q_i / alpha, transparent black at alpha 0):
//   0 "正常" normal:    q_i = R_i[i];                 alpha = max(P0.a, R_i.a over i)
//   1 "暗" dark:        q_i = min(P0[i], R_i[i]);     alpha = P0.a
//   2 "遮罩" mask:      the normal colour, alpha = P0.a (the split clipped to the layer's shape)
//   3 "亮度" brightness: q_i = max(P0[i], R_i[i]);    alpha = max(P0.a, R_i.a over i)
// The mask of the masked versions: the split shows where the mask's value >= threshold and the
// undisplaced pixel elsewhere (a hard 0/1 choice). The value of an RGBA mask is luma601(mask.rgb)
// x mask.a; a single-channel (R8) mask reads as (r, 0, 0, 1), so its value is its red channel.
// The normal look in three passes keeps premultiplied values in its intermediates: the centre
// pass writes (q_c in channel c, 0 elsewhere, P0.a); each add pass puts one displaced channel in
// and takes the larger alpha; the last one turns the sum straight again.

#include "lib/color.glsl"
#include "lib/sampling.glsl"

vec2 orvikRgbSplitOffset(float strength, float degrees) {
    float a = radians(degrees);
    return strength * vec2(cos(a), sin(a));
}

int orvikRgbSplitCentre(int type) { return clamp(type, 0, 2); }

vec4 orvikRgbSplitPremul(vec4 c) { return vec4(c.rgb * c.a, c.a); }

vec4 orvikRgbSplitRead(sampler2D tex, vec2 uv) { return orvikRgbSplitPremul(orvikSampleInside(tex, uv)); }

vec4 orvikRgbSplitStraight(vec4 q) { return q.a > 0.0 ? vec4(clamp(q.rgb / q.a, 0.0, 1.0), q.a) : vec4(0.0); }

// The look `look` of four premultiplied reads: p0 undisplaced, rc / r1 / r2 the sources of the
// centre channel and of k1 and k2.
vec4 orvikRgbSplitLook(int look, int centre, vec4 p0, vec4 rc, vec4 r1, vec4 r2) {
    int k1 = (centre + 1) % 3, k2 = (centre + 2) % 3;
    vec3 q = vec3(0.0);
    q[centre] = rc[centre];
    q[k1] = r1[k1];
    q[k2] = r2[k2];
    float amax = max(max(p0.a, rc.a), max(r1.a, r2.a));
    if (look == 1) return orvikRgbSplitStraight(vec4(min(p0.rgb, q), p0.a));
    if (look == 3) return orvikRgbSplitStraight(vec4(max(p0.rgb, q), amax));
    vec4 normal = orvikRgbSplitStraight(vec4(q, amax));
    if (look == 2) return p0.a > 0.0 ? vec4(normal.rgb, p0.a) : vec4(0.0);
    return normal;
}

// The split by angle in one pass: the centre from src, the displaced channels from side.
vec4 orvikRgbSplit(int look, sampler2D src, sampler2D side, vec2 uv, vec2 d, int type) {
    vec4 p0 = orvikRgbSplitRead(src, uv);
    return orvikRgbSplitLook(look, orvikRgbSplitCentre(type), p0, p0, orvikRgbSplitRead(side, uv - d),
                             orvikRgbSplitRead(side, uv + d));
}

// Normal look, pass 1 of 3: the centre channel of src, premultiplied, with src's alpha.
vec4 orvikRgbSplitCentrePass(sampler2D src, vec2 uv, int type) {
    int c = orvikRgbSplitCentre(type);
    vec4 p0 = orvikRgbSplitRead(src, uv);
    vec4 q = vec4(0.0, 0.0, 0.0, p0.a);
    q[c] = p0[c];
    return q;
}

// Normal look, passes 2 and 3: the premultiplied sum so far (prev) with channel k1 (which 1, read
// at uv - d) or k2 (which 2, read at uv + d) of side put in; the larger alpha.
vec4 orvikRgbSplitAddPass(sampler2D prev, sampler2D side, vec2 uv, vec2 d, int type, int which) {
    int c = orvikRgbSplitCentre(type);
    int k = (c + which) % 3;
    vec4 q = texture(prev, uv);
    vec4 r = orvikRgbSplitRead(side, which == 1 ? uv - d : uv + d);
    q[k] = r[k];
    q.a = max(q.a, r.a);
    return q;
}

// The masked versions: the split where the mask reaches the threshold, the original elsewhere.
// singleChannel > 0.5: the mask is single-channel and measured by its red channel.
vec4 orvikRgbSplitMasked(vec4 original, vec4 split, vec4 mask, float threshold, float singleChannel) {
    float value = singleChannel > 0.5 ? mask.r : orvikLuma601(mask.rgb) * mask.a;
    return value >= threshold ? split : original;
}
