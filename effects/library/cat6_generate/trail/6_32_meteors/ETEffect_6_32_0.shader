// Meteors. The pixel in units of the shorter side about the centre is mirrored about the centre
// lines (_MirrorX, _MirrorY: 1 folds that axis), moved by _Offset, turned by _Angle degrees,
// divided by _Stretch and bent by _Contort (x by _Contort.x * sin(2 pi y), y by
// _Contort.y * sin(2 pi x)). The meteors fall along -y in lanes, 10 * _Frequency lanes a unit; a
// lane's meteor (placed and timed by the lane's hashes) runs down a period of 1 + T at the speed
// 0.5 + 0.5 * hash times _Progress, T = 0.05 * _Length its tail. Across the lane it is
// 0.03 * _Scale wide at the head, thinning to a third at the tail's end; along it its light is
// (1 - d / T)^_Brightness at d behind the head. Colour _Color (alpha times _Alpha) over
// _BackgroundColor.
#property _InputTex texture black
#property _Color color 1 0 1 1
#property _Contort vector 0 0 0 0
#property _Length float 10
#property _Scale float 0.5
#property _Stretch vector 1 1 0 0
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Progress float 0
#property _Frequency float 0.8
#property _Alpha float 1
#property _BackgroundColor color 0 0 0 0
#property _Brightness float 3
#property _MirrorX int 0
#property _MirrorY int 1
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "lib/alpha.glsl"
void main() {
    vec2 size = _ScreenParams.xy;
    float side = max(min(size.x, size.y), 1.0);
    vec2 p = (v_uv - 0.5) * size / side;
    if (_MirrorX == 1) p.x = abs(p.x);
    if (_MirrorY == 1) p.y = abs(p.y);
    p += _Offset.xy;
    float a = radians(_Angle);
    p = mat2(cos(a), -sin(a), sin(a), cos(a)) * p;
    vec2 st = vec2(abs(_Stretch.x) < 0.001 ? 0.001 : _Stretch.x, abs(_Stretch.y) < 0.001 ? 0.001 : _Stretch.y);
    p /= st;
    p = vec2(p.x + _Contort.x * sin(6.2831853 * p.y), p.y + _Contort.y * sin(6.2831853 * p.x));

    float lanes = 10.0 * clamp(_Frequency, 0.0, 10.0);
    float light = 0.0;
    if (lanes > 0.0) {
        float lane = floor(p.x * lanes);
        float h1 = orvikLatticeHash(vec3(lane, 11.0, 0.0));
        float h2 = orvikLatticeHash(vec3(lane, 12.0, 0.0));
        float h3 = orvikLatticeHash(vec3(lane, 13.0, 0.0));
        float tail = max(0.05 * _Length, 0.0);
        float period = 1.0 + tail;
        float across = abs(fract(p.x * lanes) - 0.5 - (h1 - 0.5) * 0.5) / lanes;
        float along = mod(p.y + h2 * period + _Progress * (0.5 + 0.5 * h3), period);
        float headWidth = 0.03 * max(_Scale, 0.0);
        float px = 1.0 / side;
        float head = 1.0 - smoothstep(headWidth - px, headWidth + px, length(vec2(across, along)));
        float trail = 0.0;
        if (tail > 0.0 && along < tail) {
            float f = 1.0 - along / tail;
            float w = headWidth * (0.33 + 0.67 * f);
            trail = (1.0 - smoothstep(w - px, w + px, across)) * pow(f, clamp(_Brightness, 0.0, 3.0));
        }
        light = max(head, trail);
    }
    float m = clamp(light * _Alpha * _Color.a, 0.0, 1.0);
    fragColor = orvikSourceOver(clamp(_Color.rgb, 0.0, 1.0), m, clamp(_BackgroundColor.rgb, 0.0, 1.0),
                                clamp(_BackgroundColor.a, 0.0, 1.0));
}
