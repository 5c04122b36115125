// ETEffect_6_8_70_waterSilk, also the program of 6_8_71 (drawn smaller): silk threads
// (orvikWaterSilk of water_pattern.glsl): _Divisor layers, _Affect the breakage, _Ratio the
// black-to-white ratio, _Size the thread scale against the density _Intensity, _Exposure the
// brightness. The code chooses the size it is drawn at.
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
#property _Divisor int 16
#property _Affect float 8
#property _Size float 1
#property _Ratio int 8
#property _Quality float 0.5
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    vec2 q = p * max(_Intensity, 0.05) / max(_Size, 0.05);
    float v = orvikWaterSilk(q, _Divisor, float(_Ratio), _Affect, _Evolution) * _Exposure;
    fragColor = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
}
