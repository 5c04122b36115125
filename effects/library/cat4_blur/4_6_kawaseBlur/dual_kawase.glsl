// Kawase and dual-filter (dual Kawase) sampling. `texel` is the source's _TexelSize; `offset`
// scales every tap's distance from the pixel (the effect's _BlurSize). Reads are bilinear, so
// each tap averages the source pixels around it.
#include "lib/alpha.glsl"

// The channels of a _Channel mask (1 red, 2 green, 4 blue, 8 alpha) as a 0/1 selector.
vec4 orvikChannelSelector(int mask) {
    return vec4(float((mask & 1) != 0), float((mask & 2) != 0), float((mask & 4) != 0), float((mask & 8) != 0));
}

// Blurred where the mask selects a channel, the centre sample elsewhere.
vec4 orvikKeepUnmasked(vec4 blurred, vec4 centre, int mask) { return mix(centre, blurred, orvikChannelSelector(mask)); }

// One Kawase pass: the mean of the four diagonal reads (offset + 0.5) pixels away.
vec4 orvikKawaseStep(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    vec2 d = texel.xy * (offset + 0.5);
    return (texture(tex, uv + vec2(d.x, d.y)) + texture(tex, uv + vec2(-d.x, d.y)) + texture(tex, uv + vec2(d.x, -d.y)) +
            texture(tex, uv + vec2(-d.x, -d.y))) *
           0.25;
}

// A bilinear read of the premultiplied colour: the four pixels around uv are premultiplied before
// they are weighted (the filtering of the texture unit would mix straight colours, so the colour of
// a transparent pixel would reach its neighbours). Pixels outside repeat the edge.
vec4 orvikPremultipliedBilinear(sampler2D tex, vec2 uv, vec4 texel) {
    vec2 p = uv * texel.zw - 0.5;
    vec2 f = fract(p);
    ivec2 i0 = ivec2(floor(p));
    ivec2 last = ivec2(texel.zw) - 1;
    ivec2 a = clamp(i0, ivec2(0), last);
    ivec2 b = clamp(i0 + 1, ivec2(0), last);
    vec4 c00 = orvikPremultiply(texelFetch(tex, ivec2(a.x, a.y), 0));
    vec4 c10 = orvikPremultiply(texelFetch(tex, ivec2(b.x, a.y), 0));
    vec4 c01 = orvikPremultiply(texelFetch(tex, ivec2(a.x, b.y), 0));
    vec4 c11 = orvikPremultiply(texelFetch(tex, ivec2(b.x, b.y), 0));
    return mix(mix(c00, c10, f.x), mix(c01, c11, f.x), f.y);
}

// The tap layouts, each given as the sum of its weighted reads; `premultiplied` reads weight the
// colour by alpha first, so transparent pixels add no colour.
vec4 orvikDualKawaseRead(sampler2D tex, vec2 uv, vec4 texel, bool premultiplied) {
    return premultiplied ? orvikPremultipliedBilinear(tex, uv, texel) : texture(tex, uv);
}

// Down-sampling: the centre four times and the four diagonal reads half a source pixel (times
// offset) away, over 8.
vec4 orvikDualKawaseDownSum(sampler2D tex, vec2 uv, vec4 texel, float offset, bool premultiplied) {
    vec2 h = texel.xy * 0.5 * offset;
    vec4 sum = orvikDualKawaseRead(tex, uv, texel, premultiplied) * 4.0;
    sum += orvikDualKawaseRead(tex, uv - h, texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + h, texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + vec2(h.x, -h.y), texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv - vec2(h.x, -h.y), texel, premultiplied);
    return sum / 8.0;
}

// Up-sampling: eight reads on the ring twice as wide, the four axis reads weighted 1 and the four
// diagonal ones 2, over 12.
vec4 orvikDualKawaseUpSum(sampler2D tex, vec2 uv, vec4 texel, float offset, bool premultiplied) {
    vec2 h = texel.xy * 0.5 * offset;
    vec4 sum = orvikDualKawaseRead(tex, uv + vec2(-h.x * 2.0, 0.0), texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + vec2(-h.x, h.y), texel, premultiplied) * 2.0;
    sum += orvikDualKawaseRead(tex, uv + vec2(0.0, h.y * 2.0), texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + vec2(h.x, h.y), texel, premultiplied) * 2.0;
    sum += orvikDualKawaseRead(tex, uv + vec2(h.x * 2.0, 0.0), texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + vec2(h.x, -h.y), texel, premultiplied) * 2.0;
    sum += orvikDualKawaseRead(tex, uv + vec2(0.0, -h.y * 2.0), texel, premultiplied);
    sum += orvikDualKawaseRead(tex, uv + vec2(-h.x, -h.y), texel, premultiplied) * 2.0;
    return sum / 12.0;
}

vec4 orvikDualKawaseDown(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return orvikDualKawaseDownSum(tex, uv, texel, offset, false);
}
vec4 orvikDualKawaseUp(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return orvikDualKawaseUpSum(tex, uv, texel, offset, false);
}
// The same with the colour weighted by alpha while convolving; the result is straight colour.
vec4 orvikDualKawaseDownPremultiplied(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return orvikUnpremultiply(orvikDualKawaseDownSum(tex, uv, texel, offset, true));
}
vec4 orvikDualKawaseUpPremultiplied(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return orvikUnpremultiply(orvikDualKawaseUpSum(tex, uv, texel, offset, true));
}
// Single-channel (R8) levels: the red channel only, written as an R8 texture reads (r, 0, 0, 1),
// so a level that fell back to a colour format holds the same values.
vec4 orvikDualKawaseDownR8(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return vec4(orvikDualKawaseDown(tex, uv, texel, offset).r, 0.0, 0.0, 1.0);
}
vec4 orvikDualKawaseUpR8(sampler2D tex, vec2 uv, vec4 texel, float offset) {
    return vec4(orvikDualKawaseUp(tex, uv, texel, offset).r, 0.0, 0.0, 1.0);
}
