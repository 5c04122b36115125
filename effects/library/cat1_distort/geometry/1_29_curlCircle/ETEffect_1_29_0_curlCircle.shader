// ETEffect_1_29_0_curlCircle: the layer rolled around the circle _Center, _RadiusA (orvikCurlCircleRead
// of geometry_bend.glsl, which documents the roll); no ring.
#property _InputTex texture black
#property _Offset float 0
#property _Radius float 1
#property _Anchor int 1
#property _Direction int 0
#property _Scale float 1.93
#property _Anchor1 int 1
#property _RatioWtoH float 1
#property _Anchor2 vector 0.5 0.5 0 0
#property _RotationZ vector 1 0 0 0
#property _RotationNext vector 1 0 0 0
#property _Position1 vector 0 0 1 1
#property _Center vector 0 0 0 0
#property _RadiusA float 1
#property _Anchor1Next int 0
#property _Anchor2Prev vector 0 0 0 0
#pass 0 blend=off
#include "geometry_bend.glsl"
void main() {
    fragColor = orvikCurlCircleRead(_InputTex, v_uv, _Position1, _Center.xy, _RadiusA, _Anchor, _Direction, _Scale,
                                    _Anchor1Next, _Anchor2Prev, _Anchor2.xy, _RotationZ, _RotationNext, _ScreenParams.xy);
}
