// ETEffect_5_46_0_BurningWipe: the burning wipe, one pass.
// The wipe coordinate t runs from 0 to 1 across the picture along the direction _Angle (degrees,
// counter-clockwise from +x, in texture space): t = dot(uv - 0.5, dir) / (|cos| + |sin|) + 0.5.
// The front is roughened by fractal noise n in [0, 1] (lib/fbm.glsl, 5 octaves) of the point
// ((uv - 0.5 - _Position.xy) (aspect, 1)) / (_Stretch.xy _Scale) 4 + _Seed (13.17, 7.31) at depth
// _Evolution / 4: f = t + _Threshold 0.1 (n - 0.5). With a = 0.05 |_Threshold| and the band width
// b = 0.08, the front moves with the progress from -a - b to 1 + a + b:
// P = -a - b + _Progress (1 + 2a + 2b). Where f < P the layer has burnt to _BackgroundColor; where
// P <= f < P + b it glows, mix(_Color, input, (f - P) / b); beyond, the input stays. The result is
// mixed with the input by _Alpha. Progress 0 leaves the input, progress 1 leaves the background.
#property _InputTex texture black
#property _Color color 0.772 0.227 0.106 1
#property _BackgroundColor color 0.357 0.667 0.357 0
#property _Progress float 0.5
#property _Threshold float 0.5
#property _Evolution float 15.1
#property _Seed float 0
#property _Scale float 1
#property _Position vector 0 0 0 0
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _Alpha float 1
#common
#include "lib/fbm.glsl"
#pass 0 name=Burn blend=off
// A stretch or scale component too close to 0 keeps its sign and a magnitude of at least 0.01.
vec2 burnSafeDivisor(vec2 v) { return mix(vec2(-1.0), vec2(1.0), step(0.0, v)) * max(abs(v), vec2(0.01)); }
void main() {
    vec2 uv = gl_FragCoord.xy / _ScreenParams.xy;
    vec4 src = texture(_InputTex, uv);
    float ang = _Angle * 0.017453292;
    vec2 dir = vec2(cos(ang), sin(ang));
    float t = dot(uv - 0.5, dir) / (abs(dir.x) + abs(dir.y)) + 0.5;
    vec2 aspect = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 q = (uv - 0.5 - _Position.xy) * aspect / burnSafeDivisor(_Stretch.xy * vec2(_Scale)) * 4.0 +
             _Seed * vec2(13.17, 7.31);
    float n = orvikFbm(vec3(q, _Evolution * 0.25), 5);
    float f = t + _Threshold * 0.1 * (n - 0.5);
    float a = 0.05 * abs(_Threshold);
    const float b = 0.08;
    float front = -a - b + _Progress * (1.0 + 2.0 * a + 2.0 * b);
    vec4 burnt = f < front ? _BackgroundColor : (f < front + b ? mix(_Color, src, (f - front) / b) : src);
    fragColor = mix(src, burnt, _Alpha);
}
