// ETEffect_1_23_0_polarCoordinates: polar coordinates about _Center (polar.glsl). The output
// point's offset from _Center, x scaled by the output's width / height so the rings are round,
// divided by _Scale.xy, gives the distance r (1 at half the output's height) and the turn, plus
// _Degree / 360; the picture is read at column = the turn repeated 1 + _Amount times (mirrored
// when _Type is 1) and row = the ring of r from the inner radius _Radius; the outer rings are
// clipped by _X1 with the linear softness _Feather.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Degree float 0
#property _X1 float 0
#property _Feather float 0
#property _Scale vector 1 1 0 0
#property _Radius float 0
#property _Type int 0
#property _Amount float 0
#pass 0 blend=off
#include "polar.glsl"
void main() {
    vec2 d = (v_uv - _Center.xy) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0) / max(abs(_Scale.xy), vec2(1e-4));
    float r = 2.0 * length(d);
    float u = orvikPolarRepeat(orvikPolarTurn(d, _Degree / 360.0), 1.0 + max(_Amount, 0.0), _Type == 1);
    float v = orvikPolarRing(r, _Radius);
    fragColor = orvikPolarRead(_InputTex, u, v, orvikPolarClip(v, _X1, _Feather));
}
