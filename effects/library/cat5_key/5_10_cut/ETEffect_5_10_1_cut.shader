// ETEffect_5_10_1_cut: the edge crop. Pass 0 writes the kept colour (transparent outside the
// box); pass 1, for single-channel targets, writes the input's first channel inside the box and 0
// outside it.
#property _InputTex texture black
#property _Left float 0
#property _Top float 0
#property _Right float 0
#property _Bottom float 0
#common
#include "crop.glsl"
bool keptByCut() { return orvikInsideEdgeCrop(v_uv, _Left, _Top, _Right, _Bottom); }
#pass 0 blend=off
void main() { fragColor = keptByCut() ? texture(_InputTex, v_uv) : vec4(0.0); }
#pass 1 blend=off
void main() {
    float v = keptByCut() ? texture(_InputTex, v_uv).r : 0.0;
    fragColor = vec4(v, 0.0, 0.0, 1.0);
}
