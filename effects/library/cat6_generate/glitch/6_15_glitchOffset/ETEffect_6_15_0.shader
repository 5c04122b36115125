// Glitch offset. Bands across the layer (horizontal for _Type 0, vertical for 1, both for 2) are
// pushed by the band noise of the evolution _Progress and _Seed: up to _GlitchAmplitude x 10 % of
// the layer, with _GlitchNarrowness bands, _GlitchBlockiness and _GlitchMinimizer as in
// glitch_bands.glsl. Only pixels whose brightness lies between _LowThreshold and _HighThreshold
// (softened by _Feather) move. _ColorRed/_ColorGreen/_ColorBlue move their channel a further
// quarter of the shift. _Alpha mixes the glitch over the input.
#property _InputTex texture black
#property _Type int 0
#property _LowThreshold float 0.005
#property _HighThreshold float 1
#property _Feather float 0
#property _Progress float 0.65
#property _GlitchAmplitude float 2
#property _Seed float 0
#property _GlitchNarrowness float 4
#property _GlitchBlockiness float 0.5
#property _GlitchMinimizer float 8
#property _Alpha float 1
#property _ColorRed int 0
#property _ColorGreen int 0
#property _ColorBlue int 0
#common
#include "lib/sampling.glsl"
#include "lib/color.glsl"
#include "glitch_bands.glsl"
#pass 0 blend=off
float thresholdWeight(float l) {
    float f = max(_Feather, 0.0) + 1.0e-4;
    return smoothstep(_LowThreshold - f, _LowThreshold, l) * (1.0 - smoothstep(_HighThreshold, _HighThreshold + f, l));
}
void main() {
    vec2 uv = v_uv;
    vec4 src = texture(_InputTex, uv);
    float amp = clamp(_GlitchAmplitude, -100.0, 100.0) * 0.1;
    float sx = glitchBandShift(uv.y, _Progress, _Seed, _GlitchNarrowness, _GlitchBlockiness, _GlitchMinimizer);
    float sy = glitchBandShift(uv.x, _Progress, _Seed + 31.0, _GlitchNarrowness, _GlitchBlockiness, _GlitchMinimizer);
    vec2 shift = vec2(_Type == 1 ? 0.0 : sx, _Type == 0 ? 0.0 : sy) * amp;
    shift *= thresholdWeight(orvikLuma601(src.rgb));
    vec3 on = vec3(_ColorRed != 0 ? 1.0 : 0.0, _ColorGreen != 0 ? 1.0 : 0.0, _ColorBlue != 0 ? 1.0 : 0.0);
    vec4 g = glitchSplitRead(_InputTex, uv, shift, on, shift * 0.25);
    fragColor = mix(src, g, clamp(_Alpha, 0.0, 1.0));
}
