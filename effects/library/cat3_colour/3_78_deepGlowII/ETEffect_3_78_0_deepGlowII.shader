// ETEffect_3_78_0_deepGlowII: glow from the bright parts of the picture and two of their blurs.
// c = _InputTex (the picture), t = _Threshold, Y the Rec. 601 luma (lib/glow_bright.glsl):
//   pass 0 (bright parts): w = clamp((Y(c.rgb) - t) / max(1 - t, 1/1024), 0, 1); out = (c.rgb c.a w, 1)
//   pass 1 (glow): B = bright parts of c, b1 = _InputTex1, b2 = _InputTex2 (their blurs):
//       out = (min((B + b1.rgb + b2.rgb) / 3 _Color.rgb _Color.a _Intensity, 1), 1)
//   pass 2 (composite): g = _InputTex1.rgb _Opacity (the glow, blurred once more):
//       out.rgb = c.rgb + g - c.rgb g (screen, g clamped to 1), out.a = max(c.a, max(g.r, g.g, g.b))
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _Threshold float 0.746
#property _BlurSize float 1.5
#property _Intensity float 1
#property _Color color 1 1 1 1
#property _Opacity float 1
#pass 0 name=Bright blend=off
#include "lib/glow_bright.glsl"
void main() { fragColor = orvikGlowBright(texture(_InputTex, v_uv), _Threshold); }
#pass 1 name=Glow blend=off
#include "lib/glow_bright.glsl"
void main() {
    vec3 b = orvikGlowBright(texture(_InputTex, v_uv), _Threshold).rgb;
    vec3 sum = b + texture(_InputTex1, v_uv).rgb + texture(_InputTex2, v_uv).rgb;
    fragColor = vec4(min(sum / 3.0 * _Color.rgb * _Color.a * _Intensity, 1.0), 1.0);
}
#pass 2 name=Composite blend=off
#include "lib/glow_bright.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 g = texture(_InputTex1, v_uv).rgb * _Opacity;
    fragColor = vec4(orvikGlowScreen(c.rgb, g), orvikGlowAlpha(c.a, g));
}
