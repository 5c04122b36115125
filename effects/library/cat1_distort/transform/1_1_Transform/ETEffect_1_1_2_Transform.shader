// ETEffect_1_1_2_Transform: the input under a plain matrix about the anchor, canvas unchanged.
// Normalised space: for the texture point uv and the pivot c = (_Anchor.x, 1 - _Anchor.y) (the
// anchor is given from the top-left corner, y down), n = ((uv.x - c.x) * _RatioWtoH, uv.y - c.y):
// y up, one unit = the canvas height. The source is q = _TransformMatrixInverse * (n, 0, 1), read
// at (q.x / _RatioWtoH + c.x, q.y + c.y) with bilinear filtering; transparent outside the input
// and for a singular matrix (a zero scale).
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Position vector 0 0 0 0
#property _Scale vector 1 1 1 1
#property _Rotation float 0
#property _TransformMatrixInverse matrix
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() {
    if (_TransformMatrixInverse[3][3] == 0.0 || _RatioWtoH <= 0.0) { fragColor = vec4(0.0); return; }
    vec2 c = vec2(_Anchor.x, 1.0 - _Anchor.y);
    vec2 n = vec2((v_uv.x - c.x) * _RatioWtoH, v_uv.y - c.y);
    vec4 q = _TransformMatrixInverse * vec4(n, 0.0, 1.0);
    fragColor = orvikSampleInside(_InputTex, vec2(q.x / _RatioWtoH + c.x, q.y + c.y));
}
