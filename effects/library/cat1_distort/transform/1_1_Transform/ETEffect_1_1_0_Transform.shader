// ETEffect_1_1_0_Transform: the input under the layer transform (transform.glsl).
// Every output pixel at texture point uv is the layer point p = (uv - 0.5) * _Size.xy (pixels,
// y up); its source is q = _TransformMatrix * p projected along z onto the input's plane, then
// unskewed (shear tan(_Skew degrees) along the axis at _SkewAxis degrees), read at
// q / _InputTexSize.xy + 0.5 with bilinear filtering.
// Pass 0: transparent outside the input picture. Pass 1: motion tile around it, _MotionTileMode
// 1 tile, 2 mirror, 3 clamp, every other row (_MotionTileOffsetDirection 0) or column (1) of
// tiles shifted by _MotionTileOffset tiles (a fraction of a turn).
// _ShutterAngle and _MotionTileOffsetNext are values a parent hands on; no pass draws them.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Position vector 0 0 0 0
#property _Scale vector 1 1 1 1
#property _Rotation vector 0 0 0 0
#property _Skew float 0
#property _SkewAxis float 0
#property _MotionTileMode int 0
#property _MotionTileOffset float 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffsetNext float 0
#property _ShutterAngle float 0
#property _TransformMatrix matrix
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#pass 0 blend=off
#include "transform.glsl"
void main() {
    fragColor = orvikTransformSample(_InputTex, v_uv, _Size.xy, _TransformMatrix, _InputTexSize.xy, _Skew, _SkewAxis);
}
#pass 1 blend=off
#include "transform.glsl"
void main() {
    bool valid;
    vec2 s = orvikTransformSourceUv(v_uv, _Size.xy, _TransformMatrix, _InputTexSize.xy, _Skew, _SkewAxis, valid);
    fragColor = valid ? orvikTransformTileSample(_InputTex, s, _MotionTileMode, _MotionTileOffset, _MotionTileOffsetDirection)
                      : vec4(0.0);
}
