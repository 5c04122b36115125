// ETEffect_5_10_0_cut: _InputTex with the fractions _Left, _Top, _Right and _Bottom of its width
// and height removed at each side (transparent there).
#property _InputTex texture black
#property _Left float 0
#property _Top float 0
#property _Right float 0
#property _Bottom float 0
#pass 0 blend=off
#include "crop.glsl"
void main() {
    bool keep = orvikInsideEdgeCrop(v_uv, _Left, _Top, _Right, _Bottom);
    fragColor = keep ? texture(_InputTex, v_uv) : vec4(0.0);
}
