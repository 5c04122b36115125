// ETEffect_3_9_0_aeChangeToColor: change of the colours near one hue towards another colour.
// Straight colours in 0..1; hues in 0..1 (0 red, 1/3 green, 2/3 blue, a grey has hue 0):
//   (h, s, v) = HSV of the pixel, hf = hue of _ColorFrom, ht = hue of _ColorTo
//   dh = min(|h - hf|, 1 - |h - hf|)   (around the colour circle, 0..0.5; orvikHueKeepDistance)
//   w = 1 for dh <= _Hue (tolerance), 0 for dh >= _Hue + _Level (softness), 1 - (dh - _Hue) / _Level
//       between (a hard edge when _Level is 0)   (orvikKeepWeight)
//   changed = HSV(fract(h + ht - hf), s, v): the hue turned by the step from hf to ht, saturation
//       and value kept
//   rgb' = rgb + (changed - rgb) w clamp(_Opacity, 0, 1) (the mix); alpha is kept.
#property _InputTex texture black
#property _ColorFrom color 1 1 1 1
#property _ColorTo color 1 1 1 1
#property _Hue float 0
#property _Level float 0
#property _Opacity float 0
#pass 0 blend=off
#include "lib/color.glsl"
#include "leave_color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 hsv = orvikRgbToHsv(s.rgb);
    float hf = orvikRgbToHsv(_ColorFrom.rgb).x;
    float ht = orvikRgbToHsv(_ColorTo.rgb).x;
    float w = orvikKeepWeight(orvikHueKeepDistance(s.rgb, _ColorFrom.rgb), _Hue, _Level);
    vec3 changed = orvikHsvToRgb(vec3(fract(hsv.x + ht - hf), hsv.yz));
    fragColor = vec4(mix(s.rgb, changed, w * clamp(_Opacity, 0.0, 1.0)), s.a);
}
