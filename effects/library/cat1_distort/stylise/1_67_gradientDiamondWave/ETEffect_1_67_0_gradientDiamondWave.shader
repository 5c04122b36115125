// ETEffect_1_67_0_gradientDiamondWave: a diamond wave that passes from the picture _InputTex to
// the back side _InputTex1. p is the centred texture point, x times the output's width / height,
// turned by -_Rotation degrees and divided by _Scale x _Stretch.xy: one cell spans one unit. The
// cell point c is p repeated by _Repeat (0 mirrored, 1 tiled, 2 one cell, transparent outside it)
// and centred; turned by -_Angle degrees it gives the diamond d and its gradient g = |d.x| + |d.y|
// (0 at the centre, 1 at the corners). The wave w = g x _Amount + _Offset - _Evolution repeats by
// _Style (0 mirrored, 1 tiled, 2 once: held to [0, 1]) into
// [0, 1], 1 - w with _Mode 1. The picture shows where w is at least _Transition, the back side
// below it, across an edge 0.1 x _Width wide (hard at 0). Behind the wave front the back side lies
// in its shadow, a gradient from 1 - 0.5 sin(pi _Transition) at the front to none at w = 0
// (b = (_Transition - w) / _Transition; the shadow fades out at both ends of the transition, and
// shows the rings even when both pictures are one). The diamond's facets are shaded by
// 1 + _Contrast (n . l), n = (sign d.x, sign d.y) / sqrt 2, l = (cos _Angle1, sin _Angle1) in the
// diamond's frame.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Transition float 0.5
#property _Amount int 2
#property _Angle float 0
#property _Mode int 0
#property _Scale float 1
#property _Stretch vector 1 1 1 1
#property _Rotation float 0
#property _Offset float 0
#property _Repeat int 1
#property _Style int 1
#property _Width float 0
#property _Angle1 float 0
#property _Contrast float 0
#property _Evolution float 0
#pass 0 blend=off
vec2 diamondTurn(vec2 v, float degrees) {
    float a = radians(degrees);
    return vec2(cos(a) * v.x + sin(a) * v.y, -sin(a) * v.x + cos(a) * v.y);
}
float diamondMirror(float x) { return 1.0 - abs(mod(x, 2.0) - 1.0); }
void main() {
    vec4 front = texture(_InputTex, v_uv);
    vec4 back = texture(_InputTex1, v_uv);
    vec2 p = (v_uv - 0.5) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 size = _Scale * _Stretch.xy;
    size = vec2(abs(size.x) < 1e-6 ? 1e-6 : size.x, abs(size.y) < 1e-6 ? 1e-6 : size.y);
    p = diamondTurn(p, _Rotation) / size;
    vec2 c;
    if (_Repeat == 0) {
        c = vec2(diamondMirror(p.x + 0.5), diamondMirror(p.y + 0.5)) - 0.5;
    } else if (_Repeat == 2) {
        if (abs(p.x) > 0.5 || abs(p.y) > 0.5) {
            fragColor = vec4(0.0);
            return;
        }
        c = p;
    } else {
        c = fract(p + 0.5) - 0.5;
    }
    vec2 d = diamondTurn(c, _Angle);
    float g = abs(d.x) + abs(d.y);
    float w = g * float(_Amount) + _Offset - _Evolution;
    if (_Style == 0) w = diamondMirror(w);
    else if (_Style == 2) w = clamp(w, 0.0, 1.0);
    else w = fract(w);
    if (_Mode == 1) w = 1.0 - w;
    float m;
    if (_Width <= 0.0) {
        m = w >= _Transition ? 1.0 : 0.0;
    } else {
        float e = 0.05 * _Width;
        m = smoothstep(_Transition - e, _Transition + e, w);
    }
    float behind = _Transition > 0.0 ? clamp((_Transition - w) / _Transition, 0.0, 1.0) : 0.0;
    back.rgb *= 1.0 - 0.5 * sin(3.14159265 * clamp(_Transition, 0.0, 1.0)) * (1.0 - behind);
    vec4 colour = mix(back, front, m);
    vec2 n = vec2(d.x < 0.0 ? -1.0 : 1.0, d.y < 0.0 ? -1.0 : 1.0) * 0.70710678;
    float a1 = radians(_Angle1);
    float shade = 1.0 + _Contrast * dot(n, vec2(cos(a1), sin(a1)));
    fragColor = vec4(clamp(colour.rgb * shade, 0.0, 1.0), colour.a);
}
