// ETEffect_3_3_0_aeThreshold: a black-and-white threshold of _InputTex, mixed with the input.
// t = _Intensity / 255 (the slider is on a 0..255 scale). Pass 0 (Luminance): every channel is 1
// where the Rec. 601 luma 0.299 r + 0.587 g + 0.114 b >= t, else 0. Pass 1 (RGB): each of r, g, b
// is 1 where that channel >= t, else 0. Pass 2 (Saturation): every channel is 1 where the HSV
// saturation (max - min) / max (0 for black) >= t, else 0. With _Invert 1 the result is 1 - result.
// Output rgb = mix(result, input rgb, _Opacity) (0: the threshold only, 1: the input); alpha is the
// input's. Straight colours in 0..1.
#property _InputTex texture black
#property _Intensity float 127.5
#property _Opacity float 0
#property _Invert int 0
#property _Mode int 0
#common
vec4 aeThresholdFinish(vec4 src, vec3 result) {
    if (_Invert == 1) result = vec3(1.0) - result;
    return vec4(mix(result, src.rgb, _Opacity), src.a);
}
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float t = _Intensity / 255.0;
    fragColor = aeThresholdFinish(s, vec3(orvikLuma601(s.rgb) >= t ? 1.0 : 0.0));
}
#pass 1 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float t = _Intensity / 255.0;
    fragColor = aeThresholdFinish(s, step(vec3(t), s.rgb));
}
#pass 2 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float t = _Intensity / 255.0;
    fragColor = aeThresholdFinish(s, vec3(orvikRgbToHsv(s.rgb).y >= t ? 1.0 : 0.0));
}
