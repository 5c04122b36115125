// ETEffect_3_2002_1_brightness: the brightness of 3_2002_0 (photo_adjust.glsl), values 0..1.
//   s = clamp(_Intensity, -1, 1); f(c) = mix(c, curveMin(c), -s) for s < 0, else mix(c, curveMax(c), s)
//   pass 0 (single-channel input): v = input.r; out = (f(v), f(v), f(v), 1)
//   pass 1 (colour input): out = (f(r), f(g), f(b), a)
#property _InputTex texture black
#property _Intensity float 0
#property _InputTexCurveMin texture black
#property _InputTexCurveMax texture black
#common
#include "photo_adjust.glsl"
#pass 0 blend=off
void main() {
    float v = texture(_InputTex, v_uv).r;
    float y = orvikPhotoBrightness(_InputTexCurveMin, _InputTexCurveMax, vec3(v), _Intensity).r;
    fragColor = vec4(y, y, y, 1.0);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikPhotoBrightness(_InputTexCurveMin, _InputTexCurveMax, c.rgb, _Intensity), c.a);
}
