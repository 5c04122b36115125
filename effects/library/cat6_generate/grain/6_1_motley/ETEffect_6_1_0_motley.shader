// Film grain (6_1_0, and the program of 6_1_1 and 6_1_2). The grain of the whole pixel p at phase
// _Intensity is orvikGrainRgb(p, _Intensity, 9973, _Mode == 1): one value for black and white
// (_Mode 0), one per channel for colour; it is laid over the input as orvikGrainOver(c.rgb, g),
// alpha c.a.
#property _InputTex texture black
#property _Mode int 0
#property _Intensity float 0.0
#pass 0 blend=off
#include "grain.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 g = orvikGrainRgb(gl_FragCoord.xy, _Intensity, 9973.0, _Mode == 1);
    fragColor = vec4(orvikGrainOver(c.rgb, g), c.a);
}
