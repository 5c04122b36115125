// ETEffect_1_52_0_streakStrips: strips across the normal n = (cos _Angle, sin _Angle) (radians),
// measured on the canvas in units of its height with x scaled by _RatioWtoH. The strip of a point
// p (centred) is k = floor(dot(p, n) x _Amount + _Phase); even strips show the picture, odd ones
// its streak: the pixel of the strip's middle line under p (p moved along n onto that line),
// transparent beyond the canvas. The result is mixed over the picture by _Opacity; with _Type 0
// its alpha is held to the picture's (nothing is drawn beyond the layer), with _Type 1 the
// streaks reach beyond it.
#property _InputTex texture black
#property _Amount float 10
#property _Angle float 1.5707963
#property _Phase float 0
#property _Opacity float 1
#property _Type int 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    if (abs(_Amount) < 1e-6) {
        fragColor = src;
        return;
    }
    vec2 stretch = vec2(_RatioWtoH, 1.0);
    vec2 p = (v_uv - 0.5) * stretch;
    vec2 n = vec2(cos(_Angle), sin(_Angle));
    float s = dot(p, n);
    float k = floor(s * _Amount + _Phase);
    vec4 c = src;
    if (mod(k, 2.0) > 0.5) {
        float middle = (k + 0.5 - _Phase) / _Amount;
        vec2 q = p + (middle - s) * n;
        c = orvikSampleInside(_InputTex, q / stretch + 0.5);
    }
    c = mix(src, c, clamp(_Opacity, 0.0, 1.0));
    if (_Type == 0) c.a = min(c.a, src.a);
    fragColor = c;
}
