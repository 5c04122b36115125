// ETEffect_4_10_3_mxFeather pass 0: out = _InputTex * _InputTexGauss.a (RGBA in 0..1; the mask is
// the layer blurred, levelled and blurred again, so the edge fades; feather.glsl).
#property _InputTex texture black
#property _InputTexGauss texture black
#property _InputShadow int 128
#property _OutputHighlight int 255
#property _Strength float 6
#pass 0 blend=off
#include "feather.glsl"
void main() {
    fragColor = orvikFeatherEdge(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv).a);
}
