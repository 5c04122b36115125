// ETEffect_5_6_0_reverseMask: the inverted mask (the top is kept where the mask value is low): _InputTexTop is cut by the mask value of _InputTexBottom (its luma times
// its alpha) at the amount _Opacity (0 keeps the top as it is); see layer_mask.glsl.
#property _InputTexTop texture black
#property _InputTexBottom texture white
#property _Opacity float 1
#pass 0 blend=off
#include "layer_mask.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    float m = orvikMaskValue(texture(_InputTexBottom, v_uv));
    fragColor = orvikMaskKeep(top, orvikMaskAmount(m, 2, _Opacity));
}
