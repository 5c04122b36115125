// ETEffect_3_78_1_deepGlowII: glow from the bright parts of the picture blurred by its own
// stepped Gaussian. t = _Threshold, Y the Rec. 601 luma (lib/glow_bright.glsl):
//   pass 0 (bright parts of _InputTex c): w = clamp((Y(c.rgb) - t) / max(1 - t, 1/1024), 0, 1);
//       out = (c.rgb c.a w, 1)
//   passes 1 and 2 (one blur step each): the 7-tap binomial (1 6 15 20 15 6 1) / 64 of _InputTex,
//       taps _IntensityTransformation pixels apart, edge pixels repeated (lib/gauss.glsl); the axis
//       is horizontal for an even _Type and vertical for an odd one
//   pass 3 (composite): g = _InputTex.rgb _Color.rgb _Color.a _Intensity _Opacity, b = _InputTexBottom:
//       out.rgb = b.rgb + g - b.rgb g (screen, g clamped to 1), out.a = max(b.a, max(g.r, g.g, g.b))
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Threshold float 0.746
#property _BlurSize float 1.5
#property _Intensity float 1
#property _Color color 1 1 1 1
#property _Opacity float 1
#property _IntensityTransformation float 1
#property _Type int 0
#common
#include "lib/gauss.glsl"
vec4 glowBlurStep() {
    vec2 axis = (_Type % 2 == 0) ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    return orvikGauss7Step(_InputTex, v_uv, _InputTex_TexelSize, axis, _IntensityTransformation);
}
#pass 0 name=Bright blend=off
#include "lib/glow_bright.glsl"
void main() { fragColor = orvikGlowBright(texture(_InputTex, v_uv), _Threshold); }
#pass 1 name=BlurFirst blend=off
void main() { fragColor = glowBlurStep(); }
#pass 2 name=BlurSecond blend=off
void main() { fragColor = glowBlurStep(); }
#pass 3 name=Composite blend=off
#include "lib/glow_bright.glsl"
void main() {
    vec4 b = texture(_InputTexBottom, v_uv);
    vec3 g = texture(_InputTex, v_uv).rgb * _Color.rgb * _Color.a * _Intensity * _Opacity;
    fragColor = vec4(orvikGlowScreen(b.rgb, g), orvikGlowAlpha(b.a, g));
}
