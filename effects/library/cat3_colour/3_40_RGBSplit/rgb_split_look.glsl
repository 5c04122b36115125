// The split offset of the RGB splits drawn by their looks (3_40_0 to 3_40_2, 3_40_4 to 3_40_6) on
// the including shader's _Strength and _Angle, and with ORVIK_RGB_SPLIT_MASK defined before the
// #include line the mask of the masked splits on _InputTexMask, _Threshold and _MaskSingleChannel
// (1 while the bound mask is single-channel, set by the render); fragment stage only.
#include "rgb_split.glsl"
#ifdef ORVIK_FRAGMENT
vec2 splitOffset() { return orvikRgbSplitOffset(_Strength, _Angle); }
#ifdef ORVIK_RGB_SPLIT_MASK
vec4 keepByMask(vec4 split) {
    return orvikRgbSplitMasked(texture(_InputTex, v_uv), split, texture(_InputTexMask, v_uv), _Threshold, _MaskSingleChannel);
}
#endif
#endif
