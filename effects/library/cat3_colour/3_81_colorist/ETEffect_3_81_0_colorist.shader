// Colorist, own pass: exposure, contrast and saturation of the input, each on the -1..1 scale,
// applied in this order to the straight colour, each result clamped to 0..1, alpha kept:
//   exposure   E stops:  c = c * 2^E                    (E = _Exposure; -1 halves, 1 doubles)
//   contrast   C:        c = (c - 0.5) (1 + C) + 0.5    (C = _Contrast; -1 flat grey 0.5, 1 twice as steep)
//   saturation S:        c = L + (c - L) (1 + S)        (S = _Saturation; L the Rec. 601 luma of c;
//                                                        -1 grey, 1 twice the distance from grey)
// With all three 0 the pass copies its input.
#property _InputTex texture black
#property _Exposure float 0.0
#property _Brightness float 0.0
#property _Contrast float 0.0
#property _Highlight float 0.0
#property _Shadow float 0.0
#property _Tonal float 0.0
#property _ColorTemperature float 0.0
#property _Saturation float 0.0
#property _Vividness float 0.0
#property _Sharpen float 0.0
#property _DarkCorner float 0.0
#property _CenterLight float 0.0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec3 c = clamp(src.rgb * exp2(_Exposure), 0.0, 1.0);
    c = clamp((c - 0.5) * (1.0 + _Contrast) + 0.5, 0.0, 1.0);
    float l = orvikLuma601(c);
    c = clamp(vec3(l) + (c - vec3(l)) * (1.0 + _Saturation), 0.0, 1.0);
    fragColor = vec4(c, src.a);
}
