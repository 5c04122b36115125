// ETEffect_4_16_2_VectorBlur: blur of _InputTex along directions from a map built at the working
// size (vector_blur.glsl documents the math).
//   pass 2: m = map value of _InputTex by _Channel (0 luma, 1 hue, 2 saturation, 3..6 r g b a),
//           out = (m, m, m, 1) (an R8 target keeps m)
//   pass 3: the softened map's red channel as the grey guide, out = (r, r, r, 1)
//   passes 0 natural / 1 linear: direction d = normalize(grad r of _InputTexMask) (central
//           difference over 1 + _SmoothIntensity guide texels) turned by _Rotation degrees;
//           L = _Amount / 1920 x max(output w, h) pixels, step 1 pixel, n = floor(|L|):
//           natural = tent-weighted sum over i = -n..n of c(uv + i d) / (n + 1)^2,
//           linear = mean over i = 0..n of c(uv + i sign(L) d); a flat guide leaves the pixel.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Type int 0
#property _Amount float 0
#property _Rotation float 0
#property _SmoothIntensity float 1
#property _Channel int 0
#property _Feather float 4
#pass 0 name=Natural blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    -1, _SmoothIntensity, _Rotation, orvikVectorLength(_Amount, _ScreenParams.xy), 1.0, 0);
}
#pass 1 name=Linear blend=off
#include "vector_blur.glsl"
void main() {
    fragColor = orvikVectorBlurPass(_InputTex, _InputTex_TexelSize.xy, _InputTexMask, _InputTexMask_TexelSize.xy, v_uv,
                                    -1, _SmoothIntensity, _Rotation, orvikVectorLength(_Amount, _ScreenParams.xy), 1.0, 1);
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
