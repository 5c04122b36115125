// Unsharp mask with the mask fixed at 0.5 (unsharp.glsl), stored channel values 0..1:
// rgb' = clamp(layer + _Amount / 100 x 0.5 x (layer - blur), 0, 1), alpha the layer's.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Radius int 0
#property _Amount int 50
#pass 0 blend=off
#include "unsharp.glsl"
void main() {
    fragColor = orvikUnsharpSharpen(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv), 0.5, float(_Amount));
}
