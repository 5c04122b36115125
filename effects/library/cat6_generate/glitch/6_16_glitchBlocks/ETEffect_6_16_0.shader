// Glitch blocks. The layer is a grid of _Amount x _Scale blocks across (divided by _Stretch.xy per
// axis). The animation steps four times per unit of _ProgressA; in each step a block jumps when
// its hash is below _Step: sideways by up to _GlitchAmplitude x 25 % of the layer, its rows
// rippled by the band noise of glitch_bands.glsl (_GlitchNarrowness, _GlitchBlockiness / 10,
// _GlitchMinimizer) weighted by _Distort - 1. _ColorRed/_ColorGreen/_ColorBlue split their channel
// a further fifth of the jump. _Alpha mixes the result over the input.
#property _InputTex texture black
#property _Progress float 1
#property _Speed float 2
#property _GlitchAmplitude float 0.2
#property _Amount float 8
#property _Scale float 1
#property _Stretch vector 1 1 0 0
#property _Distort float 1.2
#property _Step float 0.2
#property _GlitchNarrowness float 5
#property _GlitchBlockiness float 4
#property _GlitchMinimizer float 2
#property _Alpha float 1
#property _ColorRed int 0
#property _ColorGreen int 0
#property _ColorBlue int 0
#property _ProgressA float 0
#common
#include "lib/sampling.glsl"
#include "glitch_bands.glsl"
#pass 0 blend=off
void main() {
    vec2 uv = v_uv;
    vec4 src = texture(_InputTex, uv);
    vec2 stretch = clamp(_Stretch.xy, vec2(0.01), vec2(10.0));
    vec2 grid = clamp(vec2(max(_Amount, 0.0) * clamp(_Scale, 0.1, 50.0)) / stretch, vec2(1.0), vec2(4096.0));
    vec2 cell = floor(uv * grid);
    float tick = floor(_ProgressA * 4.0);
    float on = step(orvikLatticeHash(vec3(cell, tick)), _Step - 1.0e-6);
    float jump = (orvikLatticeHash(vec3(cell + 57.0, tick + 13.0)) - 0.5) * 2.0;
    float amp = clamp(_GlitchAmplitude, 0.0, 100.0) * 0.25;
    float rowT = fract(uv.y * grid.y);
    float ripple = glitchBandShift(rowT, _ProgressA, cell.x + cell.y * 31.0 + tick, _GlitchNarrowness,
                                   _GlitchBlockiness * 0.1, _GlitchMinimizer);
    float dx = on * amp * (jump + ripple * clamp(_Distort - 1.0, 0.0, 99.0) * 0.5);
    vec2 shift = vec2(dx, 0.0);
    vec3 chan = vec3(_ColorRed != 0 ? 1.0 : 0.0, _ColorGreen != 0 ? 1.0 : 0.0, _ColorBlue != 0 ? 1.0 : 0.0);
    vec4 g = glitchSplitRead(_InputTex, uv, shift, chan, shift * 0.2 + vec2(on * 0.01, 0.0));
    fragColor = mix(src, g, clamp(_Alpha, 0.0, 1.0));
}
