// ETEffect_6_8_40_waterForked: an ocean surface: a fractal noise (lib/fbm.glsl) whose point is moved by
// another one (folded waves), the crests sharpened as 1 - |2 n - 1| and raised to a power, drifting
// with the evolution; _Intensity the wave density, _Exposure the brightness.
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
#property _Exposure float 1
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    vec2 q = p * max(_Intensity, 0.05);
    float t = _Evolution * 0.5;
    vec2 warp = vec2(orvikFbm(vec3(q, t), 4), orvikFbm(vec3(q + vec2(5.2, 1.3), t), 4));
    float n = orvikFbm(vec3(q + 1.5 * warp + vec2(t, -0.5 * t), 0.7 * t), 5);
    float crest = 1.0 - abs(2.0 * n - 1.0);
    float v = pow(crest, 3.0) * _Exposure;
    fragColor = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
}
