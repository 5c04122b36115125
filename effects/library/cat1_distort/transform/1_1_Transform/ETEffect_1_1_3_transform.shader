// ETEffect_1_1_3_transform: the input under the layer transform (transform.glsl), no skew.
// Every output pixel at texture point uv is the layer point p = (uv - 0.5) * _Size.xy (pixels,
// y up); its source is _TransformMatrix * p projected along z onto the input's plane, read at
// that point / _InputTexSize.xy + 0.5 with bilinear filtering; transparent outside the input.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Position vector 0 0 0 0
#property _Scale vector 1 1 1 1
#property _Rotation vector 0 0 0 0
#property _TransformMatrix matrix
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#pass 0 blend=off
#include "transform.glsl"
void main() {
    fragColor = orvikTransformSample(_InputTex, v_uv, _Size.xy, _TransformMatrix, _InputTexSize.xy, 0.0, 0.0);
}
