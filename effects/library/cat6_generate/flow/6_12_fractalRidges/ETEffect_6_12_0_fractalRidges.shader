// ETEffect_6_12_0_fractalRidges: ridged fractal noise. Each of _Iterations octaves folds value noise
// into a ridge (1 - |2n - 1|)^2, weighted by the ridge of the octave before so the lines sharpen;
// the sum runs from _Color1 (background) to _Color2 (lines) scaled by _Intensity. The noise space is
// the pixel's offset from the centre (x times _RatioWtoH), tilted by the perspective _Offset.xy,
// divided by _Scale and _Stretch.xy and moved by _Position.xy; _Evolution moves through the third
// axis and _Seed shifts the whole space.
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
#include "lib/fbm.glsl"
vec2 ridgeSafe(vec2 v) { return sign(v + 1e-9) * max(abs(v), vec2(0.01)); }
void main() {
    vec2 uv = v_uv - 0.5;
    uv.x *= _RatioWtoH;
    float tilt = 1.0 + dot(_Offset.xy, uv);
    uv /= max(tilt, 0.1);
    vec2 p = uv * 3.0 / max(_Scale, 0.01) / ridgeSafe(_Stretch.xy) + _Position.xy;
    vec3 q = vec3(p, _Evolution * 0.35) + vec3(_Seed * 7.31, _Seed * 3.17, _Seed * 1.93);
    int octaves = clamp(_Iterations, 1, 9);
    float sum = 0.0, amp = 0.5, total = 0.0, prev = 1.0;
    const mat2 turn = mat2(0.8, 0.6, -0.6, 0.8);
    for (int k = 0; k < 9; ++k) {
        if (k >= octaves) break;
        float r = 1.0 - abs(2.0 * orvikValueNoise(q) - 1.0);
        r = r * r * mix(1.0, prev, 0.6);
        sum += amp * r;
        total += amp;
        prev = r;
        q.xy = turn * q.xy * 2.03 + vec2(11.7, 5.3);
        q.z = q.z * 1.6 + 3.1;
        amp *= 0.5;
    }
    float v = clamp(pow(sum / total, 1.4) * _Intensity * 1.5, 0.0, 1.0);
    fragColor = mix(_Color1, _Color2, v);
}
