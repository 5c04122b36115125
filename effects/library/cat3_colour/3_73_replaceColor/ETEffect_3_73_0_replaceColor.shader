// ETEffect_3_73_0_replaceColor: replacement of one colour by another with threshold, feather,
// opacity and a luminance lock. Straight colours in 0..1:
//   d = |rgb - _ColorFrom.rgb| / sqrt(3)   (RGB distance, black to white is 1)
//   w = 1 for d <= _Threshold, 0 for d >= _Threshold + _Feather, 1 - (d - _Threshold) / _Feather
//       between (a hard edge when _Feather is 0)   (orvikRgbKeepDistance, orvikKeepWeight)
//   n = _ColorTo.rgb; with _Mode 1 (lock the luminance) n is _ColorTo.rgb moved to the pixel's
//       luminosity Lum = 0.3 r + 0.59 g + 0.11 b and clipped back into 0..1 keeping it
//       (orvikBlendSetLum, the luminosity model of the non-separable blend modes)
//   rgb' = rgb + (n - rgb) w clamp(_Opacity, 0, 1); the pixel's alpha is kept, the colours' alphas
//   are not used.
#property _InputTex texture black
#property _ColorFrom color 1 0 0 1
#property _ColorTo color 0 0 1 1
#property _Threshold float 0.06
#property _Feather float 0.06
#property _Opacity float 1
#property _Mode int 0
#pass 0 blend=off
#include "lib/color.glsl"
#include "leave_color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float w = orvikKeepWeight(orvikRgbKeepDistance(s.rgb, _ColorFrom.rgb), _Threshold, _Feather);
    vec3 n = _Mode == 1 ? orvikBlendSetLum(_ColorTo.rgb, orvikBlendLum(s.rgb)) : _ColorTo.rgb;
    fragColor = vec4(mix(s.rgb, n, w * clamp(_Opacity, 0.0, 1.0)), s.a);
}
