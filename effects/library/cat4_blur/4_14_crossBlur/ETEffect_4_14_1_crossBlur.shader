// ETEffect_4_14_1_crossBlur: the cross smear in two stages and the glow of the bright parts.
// Smears as cross_blur.glsl (the mean of 17 texels over +-s 0.25 n texels along one axis).
//   pass 0: the whole cross in one pass: (smear_x(_InputTex, h) + smear_y(_InputTex, v)) / 2.
//   pass 1 (first stage): smear_x(_InputTex, _IntensityHorizontal).
//   pass 2: (_InputTex1 + smear_y(_InputTex, _IntensityVertical)) / 2, _InputTex1 the first stage.
//   pass 3 (glow source): c = _InputTex, w = clamp((Y601(c.rgb) - _Threshold) / (1 - _Threshold),
//       0, 1) (0 for a threshold at or above 1); out = (c.rgb c.a w, 1).
//   pass 4 (glow laid on): c = _InputTex, b = _InputTex1 (the blurred glow source),
//       out.rgb = clamp(c.rgb + _Intensity b.rgb, 0, 1), out.a = max(c.a, min(max(_Intensity b.rgb), 1)).
#property _InputTex texture black
#property _InputTex1 texture black
#property _IntensityHorizontal float 0
#property _IntensityVertical float 0
#property _Intensity float 0.2
#property _Threshold float 0.4
#property _Radius float 50
#property _Speed float 1
#property _Phase float 0
#property _Mode int 1
#pass 0 name=Cross blend=off
#include "cross_blur.glsl"
void main() {
    fragColor = 0.5 * (orvikCrossSmear(_InputTex, v_uv, ivec2(1, 0), _IntensityHorizontal) +
                       orvikCrossSmear(_InputTex, v_uv, ivec2(0, 1), _IntensityVertical));
}
#pass 1 name=CrossFirst blend=off
#include "cross_blur.glsl"
void main() { fragColor = orvikCrossSmear(_InputTex, v_uv, ivec2(1, 0), _IntensityHorizontal); }
#pass 2 name=CrossSecond blend=off
#include "cross_blur.glsl"
void main() {
    fragColor = 0.5 * (texture(_InputTex1, v_uv) + orvikCrossSmear(_InputTex, v_uv, ivec2(0, 1), _IntensityVertical));
}
#pass 3 name=GlowSource blend=off
#include "lib/glow.glsl"
void main() { fragColor = orvikGlowBright(texture(_InputTex, v_uv), _Threshold); }
#pass 4 name=GlowAdd blend=off
#include "lib/glow.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 g = _Intensity * texture(_InputTex1, v_uv).rgb;
    fragColor = vec4(clamp(c.rgb + g, 0.0, 1.0), orvikGlowAlpha(c.a, g));
}
