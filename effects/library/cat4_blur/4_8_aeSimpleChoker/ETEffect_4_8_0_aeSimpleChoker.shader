// Also the passes of 4_8_1 and 4_8_2 (shader variants of this file).
// Choke (pass 0) and spread (pass 1) of the layer's matte from the layer _InputTex and its blurred
// copy _InputTexGauss (choker.glsl): the alpha a becomes min(a, r) or max(a, r) with
// r = clamp(2 g - a, 0, 1), g the blurred alpha; the colour is kept.
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Intensity float 0
#pass 0 blend=off
#include "choker.glsl"
void main() {
    vec4 x = texture(_InputTex, v_uv);
    fragColor = orvikChoke(x, orvikChokerReflect(x.a, texture(_InputTexGauss, v_uv).a));
}
#pass 1 blend=off
#include "choker.glsl"
void main() {
    vec4 x = texture(_InputTex, v_uv);
    fragColor = orvikSpread(x, orvikChokerReflect(x.a, texture(_InputTexGauss, v_uv).a));
}
