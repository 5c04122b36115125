// ETEffect_3_14_0_hue: the luma mapped between _ColorBlack (black) and _ColorWhite (white), mixed
// into the pixel by _Intensity; the alpha is kept (hue_tint.glsl's orvikHueTint):
//     t = clamp(0.5 + (luma601 - 0.5) * 2^_Contrast, 0, 1)
//     m = clamp((_ColorBlack + (_ColorWhite - _ColorBlack) * t) * _Brightness, 0, 1)
//     out.rgb = in.rgb + (m - in.rgb) * clamp(_Intensity, 0, 1)
// The colours' alphas are not used. The defaults below are the neutral ones (contrast 0,
// brightness 1): a parent that sets only _InputTex gets the plain black-to-white tint.
#property _InputTex texture black
#property _ColorBlack color 0 0 0 1
#property _ColorWhite color 1 1 1 1
#property _Contrast float 0
#property _Brightness float 1
#property _Intensity float 1
#pass 0 blend=off
#include "hue_tint.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 m = orvikHueTint(c.rgb, _ColorBlack.rgb, _ColorWhite.rgb, _Contrast, _Brightness);
    fragColor = vec4(mix(c.rgb, m, clamp(_Intensity, 0.0, 1.0)), c.a);
}
