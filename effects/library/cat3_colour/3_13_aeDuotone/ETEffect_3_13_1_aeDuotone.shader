// ETEffect_3_13_1_aeDuotone: duotone as 3_13_0 with each colour given by its hue (degrees) and
// saturation at full HSV value (saturation 0 is white).
#property _InputTex texture black
#property _Highlight_H float 0
#property _Highlight_S float 0
#property _OpacityH float 0
#property _Shadow_H float 0
#property _Shadow_S float 0
#property _OpacityS float 0
#property _Balance1 float 1
#property _Balance2 float 1
#pass 0 blend=off
#include "lib/color.glsl"
#include "duotone.glsl"
void main() {
    vec3 highlight = orvikHsvToRgb(vec3(fract(_Highlight_H / 360.0), clamp(_Highlight_S, 0.0, 1.0), 1.0));
    vec3 shadow = orvikHsvToRgb(vec3(fract(_Shadow_H / 360.0), clamp(_Shadow_S, 0.0, 1.0), 1.0));
    fragColor = orvikDuotone(texture(_InputTex, v_uv), highlight, _OpacityH, shadow, _OpacityS, _Balance1, _Balance2);
}
