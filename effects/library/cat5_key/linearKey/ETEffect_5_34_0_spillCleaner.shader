// ETEffect_5_34_0_spillCleaner: key spill removal (lib/linear_key.glsl).
// Pass 0 (working size): from five taps of the layer input "_InputTex" (the pixel and four at
//   "_Radius" working pixels), the key-weighted mean key colour (rgb) and the mean key weight (a).
// Pass 1 (working size): the blurred image "_InputTex" refined: its colour, and the removal amount
//   min(2 × a × "_StepSize", 1) as alpha.
// Pass 2 / 3 (output size): the key colour of the blurred image "_InputTex2" is taken out of the
//   layer input "_InputTex" by the amount in the alpha of "_InputTex1", in YCbCr (2) or HSL (3).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _Radius int 1
#property _StepSize float 1.04
#property _Mode int 1
#property _Intensity float 0.02
#common
#include "lib/linear_key.glsl"
#pass 0 blend=off
void main() {
    vec2 o = float(_Radius) / _ScreenParams.xy;
    vec2 taps[5] = vec2[5](vec2(0.0), vec2(o.x, 0.0), vec2(-o.x, 0.0), vec2(0.0, o.y), vec2(0.0, -o.y));
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (int i = 0; i < 5; ++i) {
        vec4 c = texture(_InputTex, v_uv + taps[i]);
        float w = orvikSpillKeyWeight(c);
        sum += c.rgb * w;
        weight += w;
    }
    fragColor = weight > 0.0 ? vec4(sum / weight, weight / 5.0) : vec4(0.0);
}
#pass 1 blend=off
void main() {
    vec4 b = texture(_InputTex, v_uv);
    fragColor = vec4(b.rgb, clamp(2.0 * b.a * _StepSize, 0.0, 1.0));
}
#pass 2 blend=off
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float amount = texture(_InputTex1, v_uv).a;
    vec4 key = texture(_InputTex2, v_uv);
    fragColor = amount > 0.0 && key.a > 0.0 ? vec4(orvikSpillRemoveYCbCr(src.rgb, key.rgb, amount), src.a) : src;
}
#pass 3 blend=off
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float amount = texture(_InputTex1, v_uv).a;
    vec4 key = texture(_InputTex2, v_uv);
    fragColor = amount > 0.0 && key.a > 0.0 ? vec4(orvikSpillRemoveHsl(src.rgb, key.rgb, amount), src.a) : src;
}
