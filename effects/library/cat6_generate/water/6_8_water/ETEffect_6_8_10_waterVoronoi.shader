// ETEffect_6_8_10_waterVoronoi: water ripples: _Divisor layers of animated cells (water_pattern.glsl),
// each of twice the density and half the weight of the one before, a layer's value (1 - d)^(1 +
// _Affect) of the distance d to its nearest cell point (a larger _Affect leaves less white); the
// first layer's cell cores brightened by _Exposure. _Intensity is the cell density.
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
#property _Affect float 0.5
#property _Exposure float 0
#property _Divisor int 3
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float density = max(_Intensity, 0.05);
    float sum = 0.0, weight = 1.0, total = 0.0, core = 0.0;
    int layers = clamp(_Divisor, 1, 10);
    for (int k = 0; k < 10; ++k) {
        if (k >= layers) break;
        float d = orvikWaterCellDistance(_InputTexNoise, p * density * exp2(float(k)) + float(k) * 17.3,
                                         _Evolution * (1.0 + 0.3 * float(k)));
        float layer = pow(clamp(1.0 - d, 0.0, 1.0), 1.0 + _Affect);
        if (k == 0) core = pow(clamp(1.0 - d, 0.0, 1.0), 8.0);
        sum += weight * layer;
        total += weight;
        weight *= 0.5;
    }
    float v = sum / total + _Exposure * core;
    fragColor = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
}
