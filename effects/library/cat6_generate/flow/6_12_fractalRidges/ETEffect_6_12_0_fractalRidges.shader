// ETEffect_6_12_0_fractalRidges: ridged fractal noise. Each of _Iterations octaves folds 2D value
// noise into a ridge (1 - |2n - 1|)^3, weighted by the ridge of the octave before so the lines sharpen;
// the sum runs from _Color1 (background) to _Color2 (lines) scaled by _Intensity. The noise space is
// the pixel's offset from the centre (x times _RatioWtoH), tilted by the perspective _Offset.xy,
// divided by _Scale and _Stretch.xy and moved by _Position.xy; _Evolution drifts every octave in a
// direction of its own and _Seed shifts the whole space.
#property _InputTex texture black
#property _Color1 color 0 0 0 1
#property _Color2 color 1 1 1 1
#property _Offset vector 0 0 0 0
#property _Position vector 0 0 0 0
#property _Scale float 1
#property _Stretch vector 1 1 1 1
#property _Intensity float 1
#property _Iterations int 6
#property _Phase float 0
#property _Seed float 0
#property _Evolution float 0
#property _RatioWtoH float 1
#pass 0 blend=off
#include "lib/noise.glsl"
vec2 ridgeSafe(vec2 v) { return sign(v + 1e-9) * max(abs(v), vec2(0.01)); }
// Value noise in [0, 1] on the lattice of orvikHash12, blended with a smoothstep in each axis.
float ridgeValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = orvikHash12(i), b = orvikHash12(i + vec2(1.0, 0.0));
    float c = orvikHash12(i + vec2(0.0, 1.0)), d = orvikHash12(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}
void main() {
    vec2 uv = v_uv - 0.5;
    uv.x *= _RatioWtoH;
    float tilt = 1.0 + dot(_Offset.xy, uv);
    uv /= max(tilt, 0.1);
    vec2 p = uv * 3.0 / max(_Scale, 0.01) / ridgeSafe(_Stretch.xy) + _Position.xy + vec2(_Seed * 7.31, _Seed * 3.17);
    int octaves = clamp(_Iterations, 1, 9);
    float sum = 0.0, amp = 0.5, total = 0.0, prev = 1.0;
    const mat2 turn = mat2(0.8, 0.6, -0.6, 0.8);
    for (int k = 0; k < 9; ++k) {
        if (k >= octaves) break;
        // Each octave drifts its own way, so the ridge network reshapes as the evolution runs.
        float heading = float(k) * 1.7 + 0.4;
        vec2 drift = _Evolution * (0.3 + 0.1 * float(k)) * vec2(cos(heading), sin(heading));
        float r = 1.0 - abs(2.0 * ridgeValueNoise(p + drift) - 1.0);
        r = r * r * r * mix(1.0, prev, 0.6);
        sum += amp * r;
        total += amp;
        prev = r;
        p = turn * p * 2.03 + vec2(11.7, 5.3);
        amp *= 0.5;
    }
    float v = clamp(pow(sum / total, 1.2) * _Intensity * 2.0, 0.0, 1.0);
    fragColor = mix(_Color1, _Color2, v);
}
