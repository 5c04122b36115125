// ETEffect_5_5_1_mask: the two-level mask (a mask value of 0.5 or more keeps, below removes): _InputTexTop is cut by the mask value of _InputTexBottom (its luma times
// its alpha) at the amount _Opacity (0 keeps the top as it is); see layer_mask.glsl.
#property _InputTexTop texture black
#property _InputTexBottom texture white
#property _Opacity float 1
#pass 0 blend=off
#include "layer_mask.glsl"
void main() {
    vec4 top = texture(_InputTexTop, v_uv);
    float m = orvikMaskValue(texture(_InputTexBottom, v_uv));
    fragColor = orvikMaskKeep(top, orvikMaskAmount(m, 1, _Opacity));
}
