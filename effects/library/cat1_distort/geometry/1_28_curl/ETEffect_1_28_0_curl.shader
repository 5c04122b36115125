// ETEffect_1_28_0_curl: the layer bent from its edge _Anchor (0 left, 1 right, 2 top, 3 bottom) by
// _Angle radians (orvikCurlRead of geometry_bend.glsl, which documents the strip and its pieces).
#property _InputTex texture black
#property _Anchor int 0
#property _Angle float 0
#property _Offset float 0
#property _Style int 0
#property _AnchorPrev float 0.75
#property _AnchorNext float 0.25
#property _RatioWtoH float 1
#property _RatioHtoW float 1
#property _ScaleX float 1
#property _ScaleY float 1
#property _RotationZ float 0
#property _Position1 vector 0 0 0 1
#property _Position2 vector 1 0 1 1
#pass 0 blend=off
#include "geometry_bend.glsl"
void main() {
    fragColor = orvikCurlRead(_InputTex, v_uv, _Position1, _Position2, _Anchor, _Angle, _Offset, _Style, _AnchorPrev,
                              _AnchorNext, _ScreenParams.xy);
}
