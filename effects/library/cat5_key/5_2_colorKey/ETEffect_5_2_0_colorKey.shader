// ETEffect_5_2_0_colorKey: the input keyed by "_KeyColor" (color_key.glsl). A pixel whose
// largest channel difference from the key colour is within "_ColorTolerance" (8-bit levels) is
// transparent, every other pixel keeps its colour and alpha: the alpha is the matte.
// "_EdgeThin" and "_EdgeFeather" are refined by the effect's children; the pass ignores them.
#property _InputTex texture black
#property _KeyColor color 0 0 1 0
#property _ColorTolerance int 0
#property _EdgeThin int 0
#property _EdgeFeather int 0
#pass 0 blend=off
#include "color_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float d = orvikKeyDistanceMax(src.rgb, _KeyColor.rgb);
    float m = orvikKeyToleranceMatte(d, float(_ColorTolerance), false);
    fragColor = orvikKeyApply(src, _KeyColor.rgb, m, false, false);
}
