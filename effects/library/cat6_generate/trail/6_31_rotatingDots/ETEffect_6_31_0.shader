// Rotating dots. Pass 0: _Amount dots (at most 40) on a ring about the centre moved by _Position,
// turned by _Angle degrees and stretched by _Stretch: dot k (0 .. n - 1) sits at the angle
// 2 pi k / n * _Distance.x, at the distance 0.25 * _Scale * (1 + (_Distance.y - 1) k / n) scaled
// by the axes _Point.xy, and has the radius _PointSize * (0.35 + 0.65 (k + 1) / n), so the ring
// grows from a small dot to the largest like a dot with its tail. Colour _Color, alpha the
// coverage times _Alpha and _Color's alpha. Pass 1: the glow source of pass 0's picture
// (_InputTex) at _Brightness on black.
#property _InputTex texture black
#property _Color color 1 0 1 1
#property _Amount int 8
#property _Point vector 1 1 1 1
#property _Distance vector 1 1 1 1
#property _Scale float 1
#property _Angle float 0
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Alpha float 1
#property _Brightness float 1
#property _PointSize float 0.02
#pass 0 blend=off
#include "glow_dots.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 p = glowDotsPlace(v_uv, size, _Position.xy, _Angle, _Stretch.xy);
    float px = 1.0 / max(min(size.x, size.y), 1.0);
    int n = clamp(_Amount, 0, 40);
    float cover = 0.0;
    for (int k = 0; k < 40; ++k) {
        if (k >= n) break;
        float t = float(k) / float(n);
        float a = 6.2831853 * t * _Distance.x;
        float dist = 0.25 * _Scale * (1.0 + (_Distance.y - 1.0) * t);
        vec2 c = dist * vec2(cos(a) * _Point.x, sin(a) * _Point.y);
        float rd = max(_PointSize, 0.0) * (0.35 + 0.65 * float(k + 1) / float(n));
        cover = max(cover, glowDotsDisc(p, c, rd, px));
    }
    float alpha = clamp(cover * _Alpha * _Color.a, 0.0, 1.0);
    fragColor = vec4(clamp(_Color.rgb, 0.0, 1.0), alpha);
}
#pass 1 blend=off
#include "glow_dots.glsl"
void main() { fragColor = glowDotsSource(texture(_InputTex, v_uv), _Brightness); }
