// VHS glitch. The layer is a grid of _NumPixels.x by _NumPixels.y cells, moved by _Offset.xy (layer
// units). The glitch steps four times per unit of _Progress; in each step a cell whose hash lies
// above _Threshold is pushed along the angle _Angle (degrees) by up to _Amount x 0.4 % of the
// layer, its red and blue bleeding apart along the same line by _Amount x 0.1 %, with a faint
// tape noise over it. Alpha is the input's.
#property _InputTex texture black
#property _ProgressA float 1
#property _Amount int 10
#property _Angle float 0
#property _NumPixels vector 10 40 0 0
#property _Offset vector 0 0 0 0
#property _Threshold float 0.6
#property _Speed float 1
#property _Mode int 0
#property _Progress float 0
#common
#include "lib/fbm.glsl"
#include "lib/sampling.glsl"
#pass 0 blend=off
void main() {
    vec2 uv = v_uv;
    vec2 grid = clamp(_NumPixels.xy, vec2(1.0), vec2(2048.0));
    vec2 cell = floor((uv + _Offset.xy) * grid);
    float tick = floor(_Progress * 4.0);
    float on = step(_Threshold + 1.0e-6, orvikLatticeHash(vec3(cell, tick)));
    float a = radians(_Angle);
    vec2 dir = vec2(cos(a), sin(a));
    float amount = clamp(float(_Amount), 0.0, 50.0);
    float push = (orvikLatticeHash(vec3(cell + 91.0, tick + 7.0)) - 0.5) * 2.0 * amount * 0.004;
    vec2 src = uv - dir * push * on;
    vec2 bleed = dir * amount * 0.001 * on;
    vec4 c = orvikSampleInside(_InputTex, src);
    c.r = orvikSampleInside(_InputTex, src + bleed).r;
    c.b = orvikSampleInside(_InputTex, src - bleed).b;
    float tape = orvikLatticeHash(vec3(floor(gl_FragCoord.y), cell.x, tick + 3.0)) - 0.5;
    c.rgb = clamp(c.rgb + on * tape * 0.08, 0.0, 1.0);
    fragColor = c;
}
