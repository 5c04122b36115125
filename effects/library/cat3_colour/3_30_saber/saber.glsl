// The charged edge's pixel maths (3_30_0 … 3_30_4). Channels are straight (not premultiplied).
//
// content  m = a smoothstep(0.15, 0.45, Y), Y the Rec. 601 luma of the pixel: what the edge is
//          drawn around (dark parts are no content).
// edge     e = 1 - smoothstep(0.2, 0.48, |m - 0.5|) of the dilated and blurred content: a band where
//          the blurred content goes from none to full, that is along its rim; a flat picture that is
//          all content or none has no edge.
// wobble   the sampling point moved by the noise n: uv + (n(uv) - 0.5, n(1 - uv) - 0.5) amount
//          (with the aspect ratio, the x part divided by width / height so the reach is alike on
//          both axes).
// core     k = smoothstep(0.25, 0.6, b) _OpacityColor _Color.a, b the third blur (the narrowest,
//          radius _RadiusC: the thickened edge line itself) at the core wobble.
// glow     g = max(sum of the four blurs at the glow wobble times _Intensity … _Intensity3, 0);
//          g = (g ^ _Pregamma) _Premultiplied 2 ^ _Strength; g = 1 - exp(-12 g _Transition);
//          g = g ^ (1 / _GammaCorrection); times (0.6 + 0.8 glow noise) and _Opacity _GlowColors.a,
//          held to [0, 1].
// light    colour c of the core (_Color) and of the glow (_GlowColors) with _Saturation about its
//          luma and times _Brightness.
// result   the input at _OpacityBottom, the glow screened over it, the core over that:
//          premultiplied p = s a_s, a_s = a _OpacityBottom; p = p + g c_g - p g c_g, A = a_s + g -
//          a_s g; p = p (1 - k) + k c_k, A = A (1 - k) + k; out = (p / A, A) (0 where A is 0).
#include "lib/color.glsl"

float saberContent(vec4 c) { return c.a * smoothstep(0.15, 0.45, orvikLuma601(c.rgb)); }

float saberEdge(float m) { return 1.0 - smoothstep(0.2, 0.48, abs(m - 0.5)); }

vec2 saberWobble(sampler2D noise, vec2 uv, float amount, float ratioWtoH) {
    vec2 d = vec2(texture(noise, uv).r, texture(noise, vec2(1.0) - uv).r) - vec2(0.5);
    d.x /= max(ratioWtoH, 1e-4);
    return uv + d * amount;
}

float saberCore(float line) { return smoothstep(0.25, 0.6, line); }

vec3 saberLight(vec3 c, float saturation, float brightness) {
    return mix(vec3(orvikLuma601(c)), c, saturation) * brightness;
}

float saberGlow(float sum, float pregamma, float premultiplied, float strength, float transition, float gamma) {
    float g = pow(max(sum, 0.0), max(pregamma, 1e-3)) * premultiplied * exp2(strength);
    g = 1.0 - exp(-12.0 * g * transition);
    return pow(max(g, 0.0), 1.0 / max(gamma, 1e-3));
}

vec4 saberCompose(vec4 src, float opacityBottom, float glow, vec3 glowColour, float core, vec3 coreColour) {
    float as = src.a * opacityBottom;
    vec3 p = src.rgb * as;
    vec3 gc = clamp(glowColour, 0.0, 1.0) * glow;
    p = p + gc - p * gc;
    float a = as + glow - as * glow;
    p = p * (1.0 - core) + clamp(coreColour, 0.0, 1.0) * core;
    a = a * (1.0 - core) + core;
    return a > 0.0 ? vec4(clamp(p / a, 0.0, 1.0), a) : vec4(0.0);
}
