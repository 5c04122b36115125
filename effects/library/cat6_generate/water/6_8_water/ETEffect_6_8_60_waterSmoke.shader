// ETEffect_6_8_60_waterSmoke: liquid metal: a fractal noise of _Divisor octaves (4 to 20) whose point
// is moved by a second one (_Affect the refraction, _Offset.xy the direction it drifts), folded
// _Intensity1 times (the breakage), then mapped through the grey levels _ColorGray1 (value 0),
// _ColorGray2 (0.5) and _ColorGray3 (1) and scaled by 2 _Exposure.
#property _InputTex texture black
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Invert int 0
#property _TileSize float 1
#property _Scale vector 1 1 0 0
#property _Anchor vector 0 0 0 0
#property _Brightness float 0
#property _Contrast float 0.4
#property _Intensity float 2
#property _InputTexNoise texture black
#property _Speed float 1
#property _Phase float 0
#property _Evolution float 0
#property _Exposure float 0.6
#property _Divisor int 4
#property _Intensity1 float 2
#property _Affect float 0.5
#property _Offset vector 0.15 0.126 0 0
#property _ColorGray3 float 0.6
#property _ColorGray1 float 0
#property _ColorGray2 float 0.3
#pass 0 blend=off
#include "water_pattern.glsl"
float smokeFbm(vec3 x, int octaves) {
    float sum = 0.0, weight = 0.5, total = 0.0;
    for (int k = 0; k < 20; ++k) {
        if (k >= octaves) break;
        sum += weight * orvikValueNoise(x);
        total += weight;
        x = x * 2.0 + vec3(17.13, 5.71, 3.37);
        weight *= 0.5;
    }
    return sum / total;
}
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    vec2 q = p * max(_Intensity, 0.05);
    float t = _Evolution * 0.4;
    int octaves = clamp(_Divisor, 1, 20);
    vec2 warp = vec2(smokeFbm(vec3(q + _Offset.xy * t * 10.0, t), octaves), smokeFbm(vec3(q + vec2(3.3, 7.1), t), octaves));
    float n = smokeFbm(vec3(q + _Affect * 4.0 * (warp - 0.5) + _Offset.xy * 4.0, 0.5 * t), octaves);
    float folded = 0.5 + 0.5 * sin(n * 6.2831853 * max(_Intensity1, 0.1));
    float g = folded < 0.5 ? mix(_ColorGray1, _ColorGray2, folded * 2.0) : mix(_ColorGray2, _ColorGray3, folded * 2.0 - 1.0);
    float v = g * 2.0 * _Exposure;
    fragColor = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
}
