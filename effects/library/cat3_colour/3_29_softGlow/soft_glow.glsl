// The soft glow of 3_29_0, 3_29_1 and 3_29_2 (straight colours, channels in [0, 1]): the blurred copy
// b of the picture c is toned, kept where it is bright, tinted and screened over the picture; the
// outer glow spreads it into the picture's transparent parts.
//   g = clamp((b.rgb _Brightness - 0.5) (1 + _Contrast) + 0.5, 0, 1)        (gain, contrast about mid grey)
//   w = clamp((Y(g) - _Luma) / (1 - _Luma), 0, 1) (0 for _Luma >= 1), Y the Rec. 601 luma
//   G = g w mix(1, _Color.rgb, _OpacityColor)                              (the glow, tinted)
//   in = mix(c.rgb, c.rgb + G - c.rgb G, _Opacity)                          (screened over the picture)
//   o = _OpacityMask (1 - c.a)                                             (where the outer glow shows)
//   out.a = c.a + o max(G.r, G.g, G.b);  out.rgb = (in c.a + G o) / out.a   (0 where out.a is 0)
#include "lib/glow.glsl"

vec4 softGlow(vec4 c, vec4 b) {
    vec3 g = clamp((b.rgb * _Brightness - 0.5) * (1.0 + _Contrast) + 0.5, 0.0, 1.0);
    vec3 glow = g * orvikGlowWeight(g, _Luma) * mix(vec3(1.0), _Color.rgb, _OpacityColor);
    vec3 inside = mix(c.rgb, orvikGlowScreen(c.rgb, glow), _Opacity);
    float outer = _OpacityMask * (1.0 - c.a);
    float a = c.a + outer * max(max(glow.r, glow.g), glow.b);
    vec3 rgb = a > 0.0 ? (inside * c.a + glow * outer) / a : vec3(0.0);
    return vec4(clamp(rgb, 0.0, 1.0), clamp(a, 0.0, 1.0));
}
