// The threshold glows (fast glow, glow II, soft light): the bright parts of a picture above a
// luma threshold and the screen of a glow over a picture. Colours are straight, in [0, 1].
#include "lib/color.glsl"

// The share of a colour that glows: w = clamp((Y - t) / max(1 - t, 1 / 1024), 0, 1), Y the
// Rec. 601 luma of the straight colour and t the threshold (Y at or below t: nothing glows).
float orvikGlowWeight(vec3 c, float t) { return clamp((orvikLuma601(c) - t) / max(1.0 - t, 1.0 / 1024.0), 0.0, 1.0); }

// The bright parts of c on opaque black: (c.rgb c.a w, 1), so a blur of it spreads the glow into
// transparent surroundings as well.
vec4 orvikGlowBright(vec4 c, float t) { return vec4(c.rgb * c.a * orvikGlowWeight(c.rgb, t), 1.0); }

// A glow g (clamped to [0, 1]) screened over b: b + g - b g.
vec3 orvikGlowScreen(vec3 b, vec3 g) {
    vec3 s = clamp(g, 0.0, 1.0);
    return b + s - b * s;
}

// The alpha of a picture with a glow laid on it: the picture's alpha, raised to the glow's
// strongest channel where that is higher.
float orvikGlowAlpha(float a, vec3 g) { return max(a, clamp(max(max(g.r, g.g), g.b), 0.0, 1.0)); }
