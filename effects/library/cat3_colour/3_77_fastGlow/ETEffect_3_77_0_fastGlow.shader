// ETEffect_3_77_0_fastGlow: the bright parts of a blurred copy of the picture added onto it.
// g = _InputTex (the blurred picture, straight colour), p = _InputTexBottom (the picture):
//   w = clamp((Y(g.rgb) - _Threshold) / max(1 - _Threshold, 1/1024), 0, 1)   (Y: Rec. 601 luma)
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
#include "lib/glow_bright.glsl"
void main() {
    vec4 g = texture(_InputTex, v_uv);
    vec4 p = texture(_InputTexBottom, v_uv);
    vec3 glow = g.rgb * g.a * orvikGlowWeight(g.rgb, _Threshold) * _Color.rgb * _Color.a * _Intensity;
    fragColor = vec4(min(p.rgb + glow, 1.0), orvikGlowAlpha(p.a, glow));
}
