// ETEffect_1_1_9_transform: the input turned in 3D about its centre (transform.glsl).
// For the output texture point uv on the target (size S = _ScreenParams.xy), the layer point is
// p = (uv - 0.5) * S (pixels, y up); minus the shift (_Position.x * S.x, -_Position.y * S.y)
// (fractions of the canvas, y down), divided by _Scale. The ray from the camera (0, 0, _CameraPos)
// (pass 1) or along z (pass 0, no perspective) through that point meets the rotated picture at
// the input point q (through _TransformMatrixInverse); the input is read at
// q / _InputTex_TexelSize.zw + 0.5 (the picture at its own pixel size), transparent outside it;
// a picture turned away from the camera shows its back (the mirror image the ray meets).
// _TransformMatrix holds the forward rotation beside its inverse.
#property _InputTex texture black
#property _Position vector 0 0 0 0
#property _RotationX float 0
#property _RotationY float 0
#property _RotationZ float 0
#property _CameraPos float -1272.16028
#property _Scale float 1.5
#property _ScaleX float 1
#property _ScaleY float 1
#property _ScaleZ float 1
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#common
#ifdef ORVIK_FRAGMENT
#include "transform.glsl"
vec4 orvikRotated3D(float cameraZ) {
    if (_Scale == 0.0 || _TransformMatrixInverse[3][3] == 0.0) return vec4(0.0);
    vec2 size = _ScreenParams.xy;
    vec2 p = orvikTransformLayerPoint(v_uv, size) - vec2(_Position.x * size.x, -_Position.y * size.y);
    vec2 q = orvikUnprojectToPlane(_TransformMatrixInverse, p / _Scale, cameraZ);
    return orvikSampleInside(_InputTex, orvikTransformTextureUv(q, _InputTex_TexelSize.zw));
}
#endif
#pass 0 blend=off
void main() { fragColor = orvikRotated3D(0.0); }
#pass 1 blend=off
void main() { fragColor = orvikRotated3D(_CameraPos); }
