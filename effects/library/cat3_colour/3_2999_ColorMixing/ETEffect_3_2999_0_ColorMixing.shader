// ETEffect_3_2999_0_ColorMixing: the grading of the straight colour c, in this order, alpha kept:
//   exposure    c = c 2^_Exposure
//   gamma       c = max(c, 0)^(1 / _GammaCorrection)
//   brightness  c = c + _Brightness
//   contrast    c = (c - 0.5)(1 + _Contrast) + 0.5
//   then, with L the Rec. 601 luma of clamp(c, 0, 1):
//   highlights  c = c (1 + 0.5 (_Highlight - 1) L^2)
//   shadows     c = 1 - (1 - c)(1 - 0.5 (_Shadow - 1)(1 - L)^2)
//   midtones    c = clamp(c, 0, 1)^_Midtone.rgb (the per-channel gammas, 1 = unchanged)
//   hue         the HSV hue turned by _Hue degrees
//   saturation  c = L' + (c - L')(1 + _Saturation), L' the luma of c
//   vividness   c = L' + (c - L')(1 + _Vividness (1 - S)), S = max(c) - min(c)
// clamped to [0, 1]. The schema's defaults (0, 1, 0, 0, 1, 1, gammas 1, 0, 0, 0) leave c as it is.
#property _InputTex texture black
#property _Exposure float 0
#property _GammaCorrection float 1
#property _Brightness float 0
#property _Contrast float 0
#property _Highlight float 1
#property _Shadow float 1
#property _Midtone_R float 1
#property _Midtone_G float 1
#property _Midtone_B float 1
#property _Midtone vector 1 1 1 1
#property _Hue float 0
#property _Saturation float 0
#property _Vividness float 0
#property _Radius float 0
#property _Sharpen float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 c = s.rgb * exp2(_Exposure);
    c = pow(max(c, vec3(0.0)), vec3(1.0 / max(_GammaCorrection, 0.0001)));
    c = c + _Brightness;
    c = (c - 0.5) * (1.0 + _Contrast) + 0.5;
    float l = orvikLuma601(clamp(c, 0.0, 1.0));
    c = c * (1.0 + 0.5 * (_Highlight - 1.0) * l * l);
    c = vec3(1.0) - (vec3(1.0) - c) * (1.0 - 0.5 * (_Shadow - 1.0) * (1.0 - l) * (1.0 - l));
    c = pow(clamp(c, 0.0, 1.0), max(_Midtone.rgb, vec3(0.0001)));
    if (_Hue != 0.0) {
        vec3 hsv = orvikRgbToHsv(c);
        hsv.x = fract(hsv.x + _Hue / 360.0);
        c = orvikHsvToRgb(hsv);
    }
    float l2 = orvikLuma601(c);
    c = vec3(l2) + (c - vec3(l2)) * (1.0 + _Saturation);
    c = clamp(c, 0.0, 1.0);
    float l3 = orvikLuma601(c);
    c = vec3(l3) + (c - vec3(l3)) * (1.0 + _Vividness * (1.0 - orvikBlendSat(c)));
    fragColor = vec4(clamp(c, 0.0, 1.0), s.a);
}
