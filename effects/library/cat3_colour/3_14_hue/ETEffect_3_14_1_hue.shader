// ETEffect_3_14_1_hue: the tint of 3_14_0 (hue_tint.glsl's orvikHueTint) blended over the pixel
// by the blend effect number _Mode (orvikBlendByEffectNumber: 0 normal, 11 multiply, 20 add, 22 screen,
// ...), at the strength _Intensity; the alpha is kept:
//     t = clamp(0.5 + (luma601 - 0.5) * 2^_Contrast, 0, 1)
//     m = clamp((_ColorBlack + (_ColorWhite - _ColorBlack) * t) * _Brightness, 0, 1)
//     out.rgb = in.rgb + (B_Mode(in.rgb, m) - in.rgb) * clamp(_Intensity, 0, 1)
// B(b, s) with the pixel as backdrop b and the tint as source s. Neutral defaults, as in 3_14_0.
#property _InputTex texture black
#property _ColorBlack color 0 0 0 1
#property _ColorWhite color 1 1 1 1
#property _Contrast float 0
#property _Brightness float 1
#property _Intensity float 1
#property _Mode int 0
#pass 0 blend=off
#include "hue_tint.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 m = orvikHueTint(c.rgb, _ColorBlack.rgb, _ColorWhite.rgb, _Contrast, _Brightness);
    fragColor = vec4(mix(c.rgb, orvikBlendByEffectNumber(_Mode, c.rgb, m), clamp(_Intensity, 0.0, 1.0)), c.a);
}
