// ETEffect_5_44_0_wb2alphaAddColor: w = the Rec. 601 luma of "_InputTexMask" times its alpha.
// The white share shows the input with "_Color" laid over it at the colour's alpha; the output's
// alpha is w times that picture's alpha, so black is transparent. With the default colour
// (alpha 0) the mask simply cuts the input.
#property _InputTex texture black
#property _InputTexMask texture black
#property _Color color 0 0 0 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec4 m = texture(_InputTexMask, v_uv);
    float w = clamp(orvikLuma601(m.rgb) * m.a, 0.0, 1.0);
    vec3 rgb = mix(src.rgb, _Color.rgb, _Color.a);
    float a = mix(src.a, 1.0, _Color.a);
    fragColor = vec4(rgb, a * w);
}
