// Circle tails. Pass 0: _Point dots (at most 30) evenly spaced on a circle of radius
// 0.5 * _Scale (units of the shorter side) about the centre moved by _Position, the ring turned by
// _Angle degrees and stretched by _Stretch. Dot k's head is at the angle 2 pi k / n + _Progress;
// a disc of radius 0.1 * _Radius. Behind it (against the run) its tail covers the angle _Length
// (radians, at most 2 pi), thinning from the dot's radius to 0, its coverage
// (1 - d / _Length)^(1 + _Fade) at the angle d behind the head. Colour _Color2, alpha the
// coverage times _Alpha and _Color2's alpha. Pass 1: the glow source of pass 0's picture
// (_InputTex) at _Brightness on black.
#property _InputTex texture black
#property _Color2 color 1 0 1 1
#property _Point int 10
#property _Position vector 0 0 0 0
#property _Scale float 0.5
#property _Angle float 0
#property _Length float 0.7
#property _Radius float 0.2
#property _Fade float 0.5
#property _Stretch vector 1 1 0 0
#property _Alpha float 1
#property _Brightness float 1
#property _Progress float 0
#pass 0 blend=off
#include "glow_dots.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    vec2 p = glowDotsPlace(v_uv, size, _Position.xy, _Angle, _Stretch.xy);
    float px = 1.0 / max(min(size.x, size.y), 1.0);
    float ring = 0.5 * _Scale;
    float rd = max(0.1 * _Radius, 0.0);
    float tail = clamp(_Length, 0.0, 6.2831853);
    float fadeExp = 1.0 + clamp(_Fade, 0.0, 100.0);
    int n = clamp(_Point, 0, 30);
    float r = length(p);
    float theta = atan(p.y, p.x);
    float cover = 0.0;
    for (int k = 0; k < 30; ++k) {
        if (k >= n) break;
        float head = 6.2831853 * float(k) / float(n) + _Progress;
        vec2 hp = ring * vec2(cos(head), sin(head));
        cover = max(cover, glowDotsDisc(p, hp, rd, px));
        float d = mod(head - theta, 6.2831853);
        if (tail > 0.0 && d < tail) {
            float f = 1.0 - d / tail;
            float w = rd * f;
            float c = 1.0 - smoothstep(w - px, w + px, abs(r - ring));
            cover = max(cover, c * pow(f, fadeExp));
        }
    }
    float a = clamp(cover * _Alpha * _Color2.a, 0.0, 1.0);
    fragColor = vec4(clamp(_Color2.rgb, 0.0, 1.0), a);
}
#pass 1 blend=off
#include "glow_dots.glsl"
void main() { fragColor = glowDotsSource(texture(_InputTex, v_uv), _Brightness); }
