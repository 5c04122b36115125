// Iridescence from a noise texture. p = (uv - 0.5) * (_RatioWtoH, 1) / _Scale + _Position.xy;
// three octaves k = 0, 1, 2 of the red channel of _InputTexNoise (bilinear, repeated) read at
// p * 0.2 * _Distance^k, weighted _Amplitude^k, give n; the smoothing moves n towards its
// smoothstep by 4 * _SmoothIntensity. The phase t = n * _Intensity2 + _Intensity3 +
// luma(c) * _Intensity1 becomes colour 0.5 + 0.5 cos(2 pi (t + _Intensity (R, G, B))) with
// (R, G, B) = (_IntensityRed, _IntensityGreen, _IntensityBlue), times _Brightness; alpha c.a.
#property _InputTex texture black
#property _InputTexNoise texture gray
#property _Position vector 0 0 0 0
#property _Scale float 1.0
#property _SmoothIntensity float 0.0
#property _Distance float 5.0
#property _Amplitude float -0.5
#property _Brightness float 1.0
#property _Intensity float 0.175
#property _Intensity1 float 0.452
#property _Intensity2 float 4.0
#property _Intensity3 float 0.0
#property _IntensityRed float 3.2
#property _IntensityGreen float 1.0
#property _IntensityBlue float 0.4
#property _RatioWtoH float 1.0
#property _Size vector 1 1 0 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 p = (v_uv - 0.5) * vec2(_RatioWtoH, 1.0) / max(_Scale, 0.01) + _Position.xy;
    float n = 0.0, f = 0.2, a = 1.0;
    for (int k = 0; k < 3; ++k) {
        n += a * texture(_InputTexNoise, fract(p * f)).r;
        f *= _Distance;
        a *= _Amplitude;
    }
    n = mix(n, smoothstep(0.0, 1.0, n), 4.0 * _SmoothIntensity);
    float t = n * _Intensity2 + _Intensity3 + orvikLuma601(c.rgb) * _Intensity1;
    vec3 rgb = 0.5 + 0.5 * cos(6.2831853 * (t + _Intensity * vec3(_IntensityRed, _IntensityGreen, _IntensityBlue)));
    fragColor = vec4(clamp(rgb * _Brightness, 0.0, 1.0), c.a);
}
