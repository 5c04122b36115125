// ETEffect_5_45_0_simpleCut: _InputTex at its own pixel size in the centre of the (enlarged)
// target, cut into slices along the direction _Angle (degrees; 0 = horizontal slices), _Amount
// slices per shorter side of the input; neighbouring slices slide apart along that direction,
// each by _Strength / 2 shorter sides, alternately forwards and backwards. Transparent where no
// slice covers the target.
#property _InputTex texture black
#property _Strength float 0
#property _Angle float 0
#property _Amount float 2
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() {
    vec2 inputSize = _InputTex_TexelSize.zw;
    float unit = min(inputSize.x, inputSize.y);
    // The target point about the centre, in shorter sides of the input.
    vec2 q = (v_uv - 0.5) * _ScreenParams.xy / unit;
    float a = _Angle * 0.017453292;
    vec2 along = vec2(cos(a), sin(a));
    vec2 across = vec2(-along.y, along.x);
    float slice = floor(dot(q, across) * max(_Amount, 1.0));
    float side = mod(slice, 2.0) < 0.5 ? -1.0 : 1.0;
    vec2 source = q - side * 0.5 * _Strength * along;
    fragColor = orvikSampleInside(_InputTex, source * unit / inputSize + 0.5);
}
