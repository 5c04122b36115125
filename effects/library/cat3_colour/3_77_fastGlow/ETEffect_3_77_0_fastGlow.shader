// ETEffect_3_77_0_fastGlow: the bright parts of a blurred copy of the picture added onto it.
// g = _InputTex (the blurred picture, straight colour), p = _InputTexBottom (the picture):
//   w = smoothstep(t / 4, t, Y(g.rgb)) for t = _Threshold > 0 (x = clamp((Y - t/4) / (3t/4), 0, 1),
//       w = x x (3 - 2 x)), w = 1 for t <= 0   (Y: Rec. 601 luma)
// The blur comes before the threshold here: beyond a bright shape's edge its blurred copy falls from
// half the shape's brightness towards black. A weight that rises from a quarter of the threshold to
// the threshold lets that light glow past the edge (a halo) while a picture whose blurred copy stays
// below a quarter of the threshold gets no glow at all.
//   G = g.rgb g.a w _Color.rgb _Color.a _Intensity
//   out.rgb = min(p.rgb + G, 1),  out.a = max(p.a, min(max(G.r, G.g, G.b), 1))
// A black glow image leaves the picture unchanged.
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Color color 1 1 1 1
#property _Threshold float 0.6
#property _Intensity float 2
#property _Strength float 30
#pass 0 blend=off
#include "lib/glow.glsl"
float fastGlowWeight(vec3 c, float t) {
    if (t <= 0.0) return 1.0;
    return smoothstep(0.25 * t, t, orvikLuma601(c));
}
void main() {
    vec4 g = texture(_InputTex, v_uv);
    vec4 p = texture(_InputTexBottom, v_uv);
    vec3 glow = g.rgb * g.a * fastGlowWeight(g.rgb, _Threshold) * _Color.rgb * _Color.a * _Intensity;
    fragColor = vec4(min(p.rgb + glow, 1.0), orvikGlowAlpha(p.a, glow));
}
