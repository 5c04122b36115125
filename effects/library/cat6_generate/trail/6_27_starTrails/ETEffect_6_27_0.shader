// Star trails. The stars circle the centre c = (0.5 - _Position.x, _Position.y + 0.5) of a square
// canvas (_Size = its side twice), so a turn about c is a circle in the canvas.
// Pass 1: the star field. The canvas point about c, turned by _Angle degrees plus _Progress * 0.1
// radians and scaled by _Stretch.xy, falls in a cell of a grid of 20 * _Scale cells per canvas
// side; a cell holds a star when its hash is below 100 * _Amount, at a random place of its middle
// half, of strength 0.4 + 0.6 * hash and radius 0.2 cell: grey on opaque black.
// Pass 0: the trail: the largest of the canvas (_InputTex) read at the point turned back about c
// by i * _Step * 0.01 radians, weighted 1 - i / (L + 1), for i = 0 .. L, L = _Length (0 .. 80).
// Pass 2: the output's frame (_Size = the output's size) cut from the middle of the streaked
// canvas: grey v = luma * _Brightness, alpha v * _Alpha * the alpha of _InputTexMask.
#property _InputTex texture black
#property _InputTexMask texture white
#property _Size vector 1 1 0 0
#property _Progress float 0
#property _Length int 30
#property _Amount float 0.001
#property _Step float 0.6
#property _Scale float 2
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 0.75 1 1
#property _Alpha float 1
#property _Brightness float 1
#common
vec2 starTrailsCentre() { return vec2(0.5 - _Position.x, _Position.y + 0.5); }
mat2 starTrailsTurn(float a) { return mat2(cos(a), sin(a), -sin(a), cos(a)); }
#pass 0 blend=off
void main() {
    vec2 c = starTrailsCentre();
    vec2 p = v_uv - c;
    int n = clamp(_Length, 0, 80);
    float step = _Step * 0.01;
    float best = 0.0;
    for (int i = 0; i <= 80; ++i) {
        if (i > n) break;
        vec2 q = c + starTrailsTurn(-float(i) * step) * p;
        float w = 1.0 - float(i) / float(n + 1);
        best = max(best, texture(_InputTex, q).r * w);
    }
    fragColor = vec4(vec3(best), 1.0);
}
#pass 1 blend=off
#include "lib/fbm.glsl"
void main() {
    vec2 p = v_uv - starTrailsCentre();
    p = starTrailsTurn(radians(_Angle) + _Progress * 0.1) * p;
    p *= _Stretch.xy;
    float cells = 20.0 * max(_Scale, 0.01);
    vec2 q = p * cells;
    vec2 cell = floor(q);
    float chance = clamp(_Amount * 100.0, 0.0, 1.0);
    float l = 0.0;
    if (orvikLatticeHash(vec3(cell, 1.0)) < chance) {
        vec2 at = cell + 0.25 + 0.5 * vec2(orvikLatticeHash(vec3(cell, 2.0)), orvikLatticeHash(vec3(cell, 3.0)));
        float strength = 0.4 + 0.6 * orvikLatticeHash(vec3(cell, 4.0));
        l = strength * (1.0 - smoothstep(0.05, 0.2, length(q - at)));
    }
    fragColor = vec4(vec3(l), 1.0);
}
#pass 2 blend=off
void main() {
    vec2 size = max(_Size.xy, vec2(1.0));
    vec2 uv = 0.5 + (v_uv - 0.5) * size / max(size.x, size.y);
    vec3 s = texture(_InputTex, uv).rgb;
    float v = clamp(dot(s, vec3(0.299, 0.587, 0.114)) * _Brightness, 0.0, 1.0);
    float a = clamp(v * _Alpha * texture(_InputTexMask, v_uv).a, 0.0, 1.0);
    fragColor = vec4(vec3(v), a);
}
