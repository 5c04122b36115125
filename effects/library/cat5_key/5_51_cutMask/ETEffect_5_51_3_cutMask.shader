// ETEffect_5_51_3_cutMask: _InputTex with its coverage multiplied by the mask of _InputTexMask
// (_Type 1: its alpha; 0: its red channel, as a single-channel matte holds it), inverted by
// _Invert 1; _Fade 1 thins the mask's soft fringe.
#property _InputTex texture black
#property _InputTexMask texture white
#property _Type int 0
#property _Invert int 0
#property _Fade int 0
#pass 0 blend=off
#include "crop.glsl"
void main() {
    float m = orvikCropMaskValue(texture(_InputTexMask, v_uv), _Type, true);
    fragColor = orvikCropMaskApply(texture(_InputTex, v_uv), orvikCropMaskShape(m, _Invert, _Fade));
}
