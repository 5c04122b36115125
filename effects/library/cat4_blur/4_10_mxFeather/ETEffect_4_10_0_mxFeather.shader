// ETEffect_4_10_0_mxFeather pass 0: out = _InputTex * _InputTexMask.a (RGBA in 0..1; the mask is
// the current image shrunk about its centre and blurred, so the edge fades; feather.glsl).
#property _InputTex texture black
#property _InputTexMask texture black
#property _Feather float 0.2
#property _Iterations int 1
#pass 0 blend=off
#include "feather.glsl"
void main() {
    fragColor = orvikFeatherEdge(texture(_InputTex, v_uv), texture(_InputTexMask, v_uv).a);
}
