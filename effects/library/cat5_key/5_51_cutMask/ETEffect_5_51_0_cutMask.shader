// ETEffect_5_51_0_cutMask and ETEffect_5_51_1_cutMask (the same program): _InputTex with its coverage multiplied by the mask of _InputTexMask: its alpha for
// _Type 1, its luma for _Type 0.
#property _InputTex texture black
#property _InputTexMask texture white
#property _Type int 0
#pass 0 blend=off
#include "crop.glsl"
void main() {
    float m = orvikCropMaskValue(texture(_InputTexMask, v_uv), _Type, false);
    fragColor = orvikCropMaskApply(texture(_InputTex, v_uv), m);
}
