// ETEffect_4_16_3_VectorBlur: 4_16_2 with a wide-feather route and a length vector
// (vector_blur.glsl documents the math).
//   pass 2: m = map value of _InputTex by _Channel (0 luma, 1 hue, 2 saturation, 3..6 r g b a),
//           out = (m, m, m, 1) (an R8 target keeps m)
//   pass 3: the softened map's red channel as the grey guide, out = (r, r, r, 1)
//   pass 4: wide feather, first step: 3 x 3 box of r at 2-texel spacing, out = (b, b, b, 1)
//   pass 5: wide feather, guide: 3 x 3 box of the pass-4 r at 1-texel spacing, out = (b, b, b, 1)
//   passes 0 natural / 1 linear: direction d = normalize(grad r of _InputTexMask) (central
//           difference over 1 + _SmoothIntensity guide texels) turned by _Rotation degrees;
//           _Iterations = (L, step, 0, 0) in pixels, n = min(floor(L / step), 100), the sign of
//           _Amount orients the linear streak:
//           natural = tent-weighted sum over i = -n..n of c(uv + i step d) / (n + 1)^2,
//           linear = mean over i = 0..n of c(uv + i step sign(_Amount) d); a flat guide leaves the pixel.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Type int 0
#property _Amount float 0
#property _Rotation float 0
#property _SmoothIntensity float 1
#property _Channel int 0
#property _Feather float 4
#property _Iterations vector 1 1 0 0
#pass 0 name=Natural blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    -1, _SmoothIntensity, _Rotation, (_Amount < 0.0 ? -_Iterations.x : _Iterations.x), _Iterations.y, 0);
}
#pass 1 name=Linear blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    -1, _SmoothIntensity, _Rotation, (_Amount < 0.0 ? -_Iterations.x : _Iterations.x), _Iterations.y, 1);
}
#pass 2 name=Map blend=off
#include "vector_blur.glsl"
void main() {
    float m = orvikVectorMapValue(texture(_InputTex, v_uv), _Channel);
    fragColor = vec4(m, m, m, 1.0);
}
#pass 3 name=Guide blend=off
void main() {
    float m = texture(_InputTex, v_uv).r;
    fragColor = vec4(m, m, m, 1.0);
}
#pass 4 name=WideStep blend=off
#include "vector_blur.glsl"
void main() {
    float b = orvikVectorMapBox(_InputTex, v_uv, _InputTex_TexelSize.xy, 2.0);
    fragColor = vec4(b, b, b, 1.0);
}
#pass 5 name=WideGuide blend=off
#include "vector_blur.glsl"
void main() {
    float b = orvikVectorMapBox(_InputTex, v_uv, _InputTex_TexelSize.xy, 1.0);
    fragColor = vec4(b, b, b, 1.0);
}
