// The glows of category 3 (straight colours, channels in [0, 1]): the glow threshold of
// cat3_colour/3_34_threshold/, and the bright parts and the screen of the threshold glows (fast
// glow 3_77, glow II 3_78, soft light 3_79).
#include "lib/color.glsl"
#include "lib/blend.glsl"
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

// The share of a colour that glows in the threshold glows: the ramp above over the Rec. 601 luma Y
// of the straight colour, w = clamp((Y - t) / (1 - t), 0, 1) (Y at or below t: nothing glows).
float orvikGlowWeight(vec3 c, float t) { return orvikGlowKeepRamp(orvikLuma601(c), t); }

// The bright parts of c on opaque black: (c.rgb c.a w, 1), so a blur of it spreads the glow into
// transparent surroundings as well.
vec4 orvikGlowBright(vec4 c, float t) { return vec4(c.rgb * c.a * orvikGlowWeight(c.rgb, t), 1.0); }

// A glow g (clamped to [0, 1]) screened over b: b + g - b g.
vec3 orvikGlowScreen(vec3 b, vec3 g) { return orvikBlendScreen(b, clamp(g, 0.0, 1.0)); }

// The alpha of a picture with a glow laid on it: the picture's alpha, raised to the glow's
// strongest channel where that is higher.
float orvikGlowAlpha(float a, vec3 g) { return max(a, clamp(max(max(g.r, g.g), g.b), 0.0, 1.0)); }
