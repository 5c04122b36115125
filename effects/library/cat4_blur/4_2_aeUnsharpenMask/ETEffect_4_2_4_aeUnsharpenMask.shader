// Unsharp mask (unsharp.glsl), stored channel values 0..1.
// Pass 0, the threshold mask: 1 where max over rgb of round(|layer - blur| x 255) > _Threshold
// (8-bit levels), else 0; grey, alpha 1.
// Pass 1, the sharpened layer: rgb' = clamp(layer + _Amount / 100 x mask.r x (layer - blur), 0, 1),
// alpha the layer's; mask is the blurred threshold mask _InputTexMask.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _InputTexMask texture black
#property _Radius float 0
#property _Threshold int 1
#property _Amount int 50
#pass 0 blend=off
#include "unsharp.glsl"
void main() {
    fragColor = orvikUnsharpMask(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv), float(_Threshold));
}
#pass 1 blend=off
#include "unsharp.glsl"
void main() {
    vec4 x = texture(_InputTex, v_uv);
    fragColor = orvikUnsharpSharpen(x, texture(_InputTexGauss, v_uv), texture(_InputTexMask, v_uv).r, float(_Amount));
}
