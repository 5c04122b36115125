// Film grain, the kind chosen by the pass: pass 0 black and white, pass 1 coloured. The grain of
// the whole pixel p at phase _Intensity is orvikGrainRgb(p, _Intensity, 9973, coloured), laid
// over the input as orvikGrainOver(c.rgb, g), alpha c.a.
#property _InputTex texture black
#property _Intensity float 0.0
#pass 0 blend=off
#include "grain.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikGrainOver(c.rgb, orvikGrainRgb(gl_FragCoord.xy, _Intensity, 9973.0, false)), c.a);
}
#pass 1 blend=off
#include "grain.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikGrainOver(c.rgb, orvikGrainRgb(gl_FragCoord.xy, _Intensity, 9973.0, true)), c.a);
}
