// ETEffect_3_79_0_softGlow: a soft glow of the bright parts laid on the picture with highlight,
// shadow, brightness and contrast controls. t = _Threshold, Y the Rec. 601 luma (lib/glow_bright.glsl):
//   pass 0 (bright parts of _InputTex c): w = clamp((Y(c.rgb) - t) / max(1 - t, 1/1024), 0, 1);
//       out = (c.rgb c.a w, 1)
//   pass 1 (composite): c = _InputTex, b = _InputTex1 (the blurred bright parts):
//       g = b.rgb mix(1, _Color.rgb, _Opacity)                        (the glow, tinted)
//       e = clamp((c.rgb - 0.5) (1 + _Contrast) + 0.5 + _Brightness, 0, 1)
//       out.rgb = clamp(e + _Highlight g (1 - e) - _Shadow (1 - g) e (1 - e), 0, 1)
//       out.a = max(c.a, min(_Highlight max(g.r, g.g, g.b), 1))
//   The highlight term lifts by the glow (a screen at _Highlight 1), the shadow term deepens the
//   mid-tones the glow does not reach.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color color 1 1 1 1
#property _Opacity float 1
#property _Threshold float 0.746
#property _BlurSize float 50
#property _Highlight float 1
#property _Shadow float 1
#property _Brightness float 0
#property _Contrast float 0
#pass 0 name=Bright blend=off
#include "lib/glow_bright.glsl"
void main() { fragColor = orvikGlowBright(texture(_InputTex, v_uv), _Threshold); }
#pass 1 name=Composite blend=off
#include "lib/glow_bright.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 g = texture(_InputTex1, v_uv).rgb * mix(vec3(1.0), _Color.rgb, _Opacity);
    vec3 e = clamp((c.rgb - 0.5) * (1.0 + _Contrast) + 0.5 + _Brightness, 0.0, 1.0);
    vec3 o = e + _Highlight * g * (1.0 - e) - _Shadow * (1.0 - g) * e * (1.0 - e);
    fragColor = vec4(clamp(o, 0.0, 1.0), orvikGlowAlpha(c.a, _Highlight * g));
}
