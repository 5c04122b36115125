// ETEffect_4_20_1_warpChroma: the chromatic blur of 4_20_0 (warp_chroma.glsl) with the three
// colours given as (hue, saturation, value, alpha), turned back to RGB here, and _Col their
// per-channel sum. Pass 0: the luma map of the layer. Pass 1: the tinted steps normalised by
// _Col.rgb * N / 3 (the weight sum of N steps spread evenly over the three bands), not summed per
// step.
#property _InputTex texture black
#property _InputTexA texture black
#property _ColorRed color 0 1 1 1
#property _ColorGreen color 0.333333 1 1 1
#property _ColorBlue color 0.666667 1 1 1
#property _Col vector 1 1 1 3
#property _StepSize int 3
#property _Anchor vector 0.5 0.5 0 0
#property _Angle float 0
#property _ScaleZ float 1
#property _RatioWtoH float 1
#property _Balance int 0
#pass 0 blend=off
#include "warp_chroma.glsl"
void main() {
    float m = warpChromaMap(texture(_InputTex, v_uv));
    fragColor = vec4(m, m, m, 1.0);
}
#pass 1 blend=off
#include "lib/color.glsl"
#include "warp_chroma.glsl"
void main() {
    vec3 c1 = orvikHsvToRgb(vec3(fract(_ColorRed.r), clamp(_ColorRed.g, 0.0, 1.0), _ColorRed.b));
    vec3 c2 = orvikHsvToRgb(vec3(fract(_ColorGreen.r), clamp(_ColorGreen.g, 0.0, 1.0), _ColorGreen.b));
    vec3 c3 = orvikHsvToRgb(vec3(fract(_ColorBlue.r), clamp(_ColorBlue.g, 0.0, 1.0), _ColorBlue.b));
    vec3 used;
    vec4 steps = warpChromaSteps(v_uv, c1, c2, c3, used);
    fragColor = warpChromaResolve(steps, _Col.rgb * float(max(_StepSize, 3)) / 3.0);
}
