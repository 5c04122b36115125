// The glow threshold of cat3_colour/3_34_threshold/ (straight colours, channels in [0, 1]).
// Include after lib/color.glsl.
//
// Measure m of a pixel c: "_Mode" 1 (透明通道) its alpha, any other mode (0, RGB通道) the Rec. 601
// luma of its colour. A pixel lies above the threshold t when m > t.
float orvikGlowMeasure(vec4 c, int mode) { return mode == 1 ? c.a : orvikLuma601(c.rgb); }

// How much of the pixel is kept: the hard cut keeps all of it above t and nothing else; the ramp
// keeps (m - t) / (1 - t) of it, clamped to [0, 1] (nothing for t >= 1).
float orvikGlowKeepHard(float m, float t) { return m > t ? 1.0 : 0.0; }
float orvikGlowKeepRamp(float m, float t) { return t >= 1.0 ? 0.0 : clamp((m - t) / (1.0 - t), 0.0, 1.0); }

// The colour of a kept pixel by "_GlowColors" (keep k from above, the whole result times k, so
// what is not kept is transparent black):
//   1 (A&B颜色): the place of m above the threshold q = (m - t) / (1 - t) (1 for t >= 1), shifted by
//     the mid point: s = clamp(q - mid + 0.5, 0, 1); colour mix(B, A, s) (B at the threshold, A at
//     the brightest, halfway where q = mid), its alpha times the pixel's alpha;
//   2 (ArbitraryMap): every colour channel v mapped on its own onto the line from B (v = 0) to A
//     (v = 1): mix(B.rgb, A.rgb, c.rgb); alpha the pixel's;
//   0 (原图颜色) and any other value: the pixel itself.
vec4 orvikGlowColour(vec4 c, float m, float t, float k, int glowColors, float mid, vec4 a, vec4 b) {
    vec4 r = c;
    if (glowColors == 1) {
        float q = t >= 1.0 ? 1.0 : clamp((m - t) / (1.0 - t), 0.0, 1.0);
        vec4 ab = mix(b, a, clamp(q - mid + 0.5, 0.0, 1.0));
        r = vec4(ab.rgb, ab.a * c.a);
    } else if (glowColors == 2) {
        r = vec4(mix(b.rgb, a.rgb, c.rgb), c.a);
    }
    return r * k;
}
