// ETEffect_5_34_0_spillCleaner: key spill removal (linear_key.glsl).
// Pass 0 (working size): from five taps of the layer input "_InputTex" (the pixel and four at
//   "_Radius" working pixels), the key-weighted mean key colour (rgb) and the mean key weight (a).
// Pass 1 (working size): the blurred image "_InputTex" refined into the removal data: the key's
//   chroma direction (rg), hue (b) and the amount min(2 × a × "_StepSize", 1) (a).
// Pass 2 / 3 (output size): where the blurred image "_InputTex2" holds key colour, the key colour
//   described by "_InputTex1" is taken out of the layer input "_InputTex", in YCbCr (2) or HSL (3).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _Radius int 1
#property _StepSize float 1.04
#property _Mode int 1
#property _Intensity float 0.02
#common
#include "linear_key.glsl"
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
void main() { fragColor = orvikSpillKeyInfo(texture(_InputTex, v_uv), _StepSize); }
#pass 2 blend=off
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec4 info = texture(_InputTex1, v_uv);
    fragColor = info.a > 0.0 && texture(_InputTex2, v_uv).a > 0.0 ? vec4(orvikSpillRemoveYCbCrInfo(src.rgb, info), src.a) : src;
}
#pass 3 blend=off
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec4 info = texture(_InputTex1, v_uv);
    fragColor = info.a > 0.0 && texture(_InputTex2, v_uv).a > 0.0 ? vec4(orvikSpillRemoveHslInfo(src.rgb, info), src.a) : src;
}
