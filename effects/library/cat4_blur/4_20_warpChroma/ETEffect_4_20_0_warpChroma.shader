// ETEffect_4_20_0_warpChroma: chromatic blur from _Anchor tinted by three colours
// (warp_chroma.glsl). Pass 6: the luma map of the layer (one channel in r, g, b; alpha 1).
// Pass 7: the tinted steps normalised by the sum of the weights actually used per channel.
// Passes 0 to 5 are the layer itself, views the effect never draws.
#property _InputTex texture black
#property _InputTexA texture black
#property _ColorRed color 1 0 0 1
#property _ColorGreen color 0 1 0 1
#property _ColorBlue color 0 0 1 1
#property _StepSize int 3
#property _Anchor vector 0.5 0.5 0 0
#property _Angle float 0
#property _ScaleZ float 1
#property _RatioWtoH float 1
#property _Balance int 0
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 2 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 3 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 4 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 5 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 6 blend=off
#include "warp_chroma.glsl"
void main() {
    float m = warpChromaMap(texture(_InputTex, v_uv));
    fragColor = vec4(m, m, m, 1.0);
}
#pass 7 blend=off
#include "warp_chroma.glsl"
void main() {
    vec3 used;
    vec4 steps = warpChromaSteps(v_uv, _ColorRed.rgb, _ColorGreen.rgb, _ColorBlue.rgb, used);
    fragColor = warpChromaResolve(steps, used);
}
