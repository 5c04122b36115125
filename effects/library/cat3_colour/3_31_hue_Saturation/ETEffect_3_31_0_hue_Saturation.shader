// ETEffect_3_31_0_hue_Saturation: hue, saturation and brightness shifts, restricted to a hue range.
// Colours straight in 0..1; c = the input, (h, s, v) its HSV (lib/color.glsl: h in turns, 0 red).
//   Range weight w by _Type:
//     0 (RGB): w = 1, the whole image;
//     1..6 (red, yellow, green, cyan, blue, magenta): the centre hue H = 60 (_Type - 1) degrees and
//       d = the distance of h from H around the circle, in degrees (0..180);
//       f = 1 for d <= 15, (45 - d) / 30 for 15 < d < 45, 0 for d >= 45 (a linear soft edge),
//       w = f s (a grey has no hue and stays as it is; pale colours move less);
//     any other value: w = 0, nothing changes.
//   The shifted colour t:
//     h' = fract(h + _Hue / 360)                       (_Hue in degrees, any number of turns)
//     s' = clamp(s (1 + S), 0, 1),  S = clamp(_Saturation, -1, 1)   (-1 grey, +1 twice as saturated)
//     t0 = rgb(h', s', v)
//     t  = t0 + (1 - t0) B for B >= 0, t0 (1 + B) for B < 0,  B = clamp(_Brightness, -1, 1)
//                                                      (+1 white, -1 black)
//   out.rgb = mix(c, t, w); out.a = c.a
#property _InputTex texture black
#property _Type int 0
#property _Hue float 0
#property _Saturation float 0
#property _Brightness float 0
#pass 0 blend=off
#include "lib/color.glsl"
float rangeWeight(vec3 hsv) {
    if (_Type == 0) return 1.0;
    if (_Type < 1 || _Type > 6) return 0.0;
    float centre = float(_Type - 1) / 6.0;
    float d = abs(hsv.x - centre);
    d = min(d, 1.0 - d) * 360.0;
    return clamp((45.0 - d) / 30.0, 0.0, 1.0) * hsv.y;
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 hsv = orvikRgbToHsv(c.rgb);
    float w = rangeWeight(hsv);
    float sat = clamp(_Saturation, -1.0, 1.0);
    float bri = clamp(_Brightness, -1.0, 1.0);
    vec3 t = orvikHsvToRgb(vec3(fract(hsv.x + _Hue / 360.0), clamp(hsv.y * (1.0 + sat), 0.0, 1.0), hsv.z));
    t = bri >= 0.0 ? t + (1.0 - t) * bri : t * (1.0 + bri);
    fragColor = vec4(mix(c.rgb, t, w), c.a);
}
