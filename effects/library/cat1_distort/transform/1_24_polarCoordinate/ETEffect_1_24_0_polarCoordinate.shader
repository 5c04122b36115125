// ETEffect_1_24_0_polarCoordinate: polar coordinates about the output's centre (polar.glsl).
// The output point's offset from the centre plus _Position (x to the right, y up; the setter has
// turned the editor's position into these units), x scaled by width / height when _Ratio is 1,
// times _Scale (2 / zoom) gives the distance r (1 at half the picture at zoom 1) and the turn plus
// _Angle (radians), run backwards when _Direction is 1; the picture is read at column = the turn
// repeated _Repeat times (mirrored when _Mirror is 1) and row = the ring of r from the inner
// radius _Radius / 100; the outer rings are clipped by _Clip with the linear softness _Feather.
#property _InputTex texture black
#property _Angle float 0
#property _Clip float 0.000526315789
#property _Feather float 0
#property _Scale float 2
#property _Radius float 0
#property _Direction int 0
#property _Ratio int 0
#property _Mirror int 0
#property _Repeat int 1
#property _Position vector 0 0 0 0
#pass 0 blend=off
#include "polar.glsl"
void main() {
    vec2 d = v_uv - 0.5 + _Position.xy;
    if (_Ratio == 1) d.x *= _ScreenParams.x / _ScreenParams.y;
    d *= _Scale;
    float a = orvikPolarTurn(d, _Angle / 6.283185307179586);
    if (_Direction == 1) a = 1.0 - a;
    float u = orvikPolarRepeat(a, float(max(_Repeat, 1)), _Mirror == 1);
    float v = orvikPolarRing(length(d), _Radius / 100.0);
    fragColor = orvikPolarRead(_InputTex, u, v, orvikPolarClip(v, _Clip, _Feather));
}
