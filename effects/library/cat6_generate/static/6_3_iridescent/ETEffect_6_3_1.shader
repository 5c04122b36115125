// Iridescence from a value noise of its own. p = (uv - 0.5) * (_RatioWtoH, 1) + _Position.xy;
// three octaves k = 0, 1, 2 of orvikValueNoise at p * _Frequency * _Lacunarity^k, weighted
// 0.5^k, give n in 0..1; the smoothing moves n towards its smoothstep by 4 * _Smoothness. The
// phase t = 4 _Amplitude n + 0.452 luma(c) becomes colour
// 0.5 + 0.5 cos(2 pi (t + 0.175 (R, G, B))) times _Luma, (R, G, B) the three intensities;
// alpha c.a. This field is what the blend lays over the input.
#property _InputTex texture black
#property _Position vector 0 0 0 0
#property _Frequency float 2.0
#property _Smoothness float 0.0
#property _Lacunarity float 5.0
#property _Amplitude float -0.5
#property _Luma float 1.0
#property _IntensityRed float 3.1
#property _IntensityGreen float 1.0
#property _IntensityBlue float 0.4
#property _RatioWtoH float 1.0
#property _Size vector 1 1 0 0
#pass 0 blend=off
#include "lib/color.glsl"
#include "lib/fbm.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 p = (v_uv - 0.5) * vec2(_RatioWtoH, 1.0) + _Position.xy;
    float n = 0.0, f = _Frequency, a = 1.0, total = 0.0;
    for (int k = 0; k < 3; ++k) {
        n += a * orvikValueNoise(vec3(p * f, float(k) * 19.0));
        total += a;
        f *= _Lacunarity;
        a *= 0.5;
    }
    n /= total;
    n = mix(n, smoothstep(0.0, 1.0, n), 4.0 * _Smoothness);
    float t = 4.0 * _Amplitude * n + 0.452 * orvikLuma601(c.rgb);
    vec3 rgb = 0.5 + 0.5 * cos(6.2831853 * (t + 0.175 * vec3(_IntensityRed, _IntensityGreen, _IntensityBlue)));
    fragColor = vec4(clamp(rgb * _Luma, 0.0, 1.0), c.a);
}
