// The layer skew applied to a world-space point (frame pixels, origin at the frame centre), for
// the motion-blur copies of MotionBlur/Normal_2Pass and MotionBlur/GPUInstance_2Pass. It reads the
// skew properties the including shader declares (_Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size,
// _renderTranslate; set by ZRLayersCommonUtils::SetPropMaterialSkew).
#include "lib/skew.glsl"
vec2 zrMotionSkew(vec2 p) { return orvikLayerSkew(p, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy); }
