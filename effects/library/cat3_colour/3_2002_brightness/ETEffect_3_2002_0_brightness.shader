// ETEffect_3_2002_0_brightness: brightness through two alpha-channel tone curves (0..1 values).
//   s = clamp(_Intensity, -1, 1); per RGB channel c:
//   out = mix(c, curveMin(c), -s) for s < 0, mix(c, curveMax(c), s) otherwise; alpha kept
//   curve(c) = level(round(255 c)) / 255, read from texel round(255 c) of the 256 x 1 curve
//   texture (photo_adjust.glsl).
#property _InputTex texture black
#property _Intensity float 0
#property _InputTexCurveMin texture black
#property _InputTexCurveMax texture black
#pass 0 blend=off
#include "photo_adjust.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikPhotoBrightness(_InputTexCurveMin, _InputTexCurveMax, c.rgb, _Intensity), c.a);
}
