// ETEffect_6_8_20_waterTileable: a wave pattern: the iterated caustic of water_pattern.glsl over
// _Divisor steps (the denser, the more steps), _Intensity scaling the waves, _Exposure added.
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
#property _Exposure float 0
#property _Divisor int 3
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = orvikWaterCaustic(p * max(_Intensity, 0.05) * 0.5, _Evolution, _Divisor, 1.0) + _Exposure;
    fragColor = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
}
