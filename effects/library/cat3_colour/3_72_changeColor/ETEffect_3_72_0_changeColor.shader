// ETEffect_3_72_0_changeColor: replacement of one colour, within a colour range, by another.
// Straight colours in 0..1:
//   d = |rgb - _ColorFrom.rgb| / sqrt(3)   (RGB distance, black to white is 1; leave_color.glsl)
//   d <= _Limit: rgb' = _ColorTo.rgb; otherwise rgb' = rgb.
// The pixel's alpha is kept; the alphas of the two colours are not used.
#property _InputTex texture black
#property _ColorFrom color 1 1 1 1
#property _Limit float 0.05
#property _ColorTo color 1 1 1 1
#pass 0 blend=off
#include "lib/color.glsl"
#include "leave_color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float d = orvikRgbKeepDistance(s.rgb, _ColorFrom.rgb);
    fragColor = d <= _Limit ? vec4(_ColorTo.rgb, s.a) : s;
}
