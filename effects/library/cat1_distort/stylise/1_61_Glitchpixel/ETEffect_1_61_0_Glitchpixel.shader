// ETEffect_1_61_0_Glitchpixel: glitch pixels. Both passes work in the frame turned by _Rotation
// (radians) about the centre, x scaled by width / height; its x axis is the glitch direction.
// Pass 1: the frame is cut into blocks 0.08 x _Scale high and 0.3 x _Scale wide; at the step
// s = floor(_Progress x 4) (with _Repeat 1 the step runs back and forth over 0..7) each block draws
// h = hash(block, s); blocks with h > 0.55 read the picture pushed along the direction by
// (h2 - 0.5) x 0.2 x _ProgressA + _Angle / 3600 (h2 a second hash of the block), transparent
// beyond the picture. Pass 0: red, green and blue of _InputTex (pass 1's picture) read
// _ProgressR, _ProgressG and _ProgressB x 0.2 along the direction; alpha the largest of the three
// reads.
#property _InputTex texture black
#property _Repeat int 0
#property _ProgressA float 1
#property _Scale float 1
#property _Angle float 0
#property _ProgressR float 0.08
#property _ProgressG float 0.07
#property _ProgressB float 0
#property _Speed float 2
#property _Offset float 0
#property _Rotation float 0
#property _Progress float 0
#common
#include "lib/noise.glsl"
#include "lib/sampling.glsl"
vec2 glitchDirection() {
    vec2 d = vec2(cos(_Rotation), sin(_Rotation));
    // Back into texture units: x is measured in heights.
    return vec2(d.x * _ScreenParams.y / _ScreenParams.x, d.y);
}
vec2 glitchFrame(vec2 uv) {
    vec2 p = (uv - 0.5) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    float c = cos(_Rotation), s = sin(_Rotation);
    return vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
#pass 0 blend=off
void main() {
    vec2 d = glitchDirection() * 0.2;
    vec4 r = orvikSampleInside(_InputTex, v_uv - d * _ProgressR);
    vec4 g = orvikSampleInside(_InputTex, v_uv - d * _ProgressG);
    vec4 b = orvikSampleInside(_InputTex, v_uv - d * _ProgressB);
    fragColor = vec4(r.r, g.g, b.b, max(max(r.a, g.a), b.a));
}
#pass 1 blend=off
void main() {
    vec2 q = glitchFrame(v_uv);
    float scale = max(_Scale, 0.1);
    vec2 block = floor(q / vec2(0.3 * scale, 0.08 * scale));
    float step_ = floor(_Progress * 4.0);
    if (_Repeat == 1) step_ = 7.0 - abs(7.0 - mod(step_, 14.0));
    float h = orvikHash13(vec3(block, step_));
    float push = 0.0;
    if (h > 0.55) push = (orvikHash13(vec3(block + 17.0, step_)) - 0.5) * 0.2 * _ProgressA + _Angle / 3600.0;
    fragColor = orvikSampleInside(_InputTex, v_uv - glitchDirection() * push);
}
