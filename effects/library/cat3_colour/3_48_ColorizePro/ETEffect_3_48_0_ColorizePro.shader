// ETEffect_3_48_0_ColorizePro: the two images of the colour mixing (straight alpha, 0..1).
// Both passes read the luma Y = clamp(Rec. 601 luma of the input * _Luma, 0, 1).
// Pass 0, the tint (the blend's top):
//   f = _Feather * 0.05, the half width of the soft tone edges (a hard step at f = 0)
//   ws = 1 - edge(_Shadow_S, Y), wh = edge(_Highlight_S, Y), wm = max(1 - ws - wh, 0),
//     edge(e, Y) = smoothstep(e - f, e + f, Y)
//   tone = (ws _Shadow + wm _Midtone + wh _Highlight) / (ws + wm + wh)
//   rgb = clamp(mix(input, tone.rgb * _Brightness, clamp(_Degree / 2, 0, 1)), 0, 1)
//   alpha = input alpha * tone alpha * _Opacity
// Pass 1, the base (the blend's bottom): with _Threshold on (not 0) the input moved towards the
// grey Y by _Strength, with it off the input as it is; alpha kept.
#property _InputTex texture black
#property _Shadow color 1 0.2667 0.2667 1
#property _Midtone color 0.9569 0.7059 0.2745 1
#property _Highlight color 0.9804 0.9137 0.3961 1
#property _Luma float 1
#property _Degree float 1.5
#property _Threshold int 1
#property _Shadow_S float 0.4
#property _Highlight_S float 0.7
#property _Feather float 0.5
#property _Opacity float 1
#property _Brightness float 1
#property _Strength float 1
#common
#include "lib/color.glsl"
float colorizeLuma(vec3 rgb) { return clamp(orvikLuma601(rgb) * _Luma, 0.0, 1.0); }
#pass 0 blend=off
float colorizeEdge(float e, float f, float y) { return f > 0.0 ? smoothstep(e - f, e + f, y) : step(e, y); }
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float y = colorizeLuma(c.rgb);
    float f = max(_Feather, 0.0) * 0.05;
    float ws = 1.0 - colorizeEdge(_Shadow_S, f, y);
    float wh = colorizeEdge(_Highlight_S, f, y);
    float wm = max(1.0 - ws - wh, 0.0);
    vec4 tone = (ws * _Shadow + wm * _Midtone + wh * _Highlight) / (ws + wm + wh);
    vec3 rgb = clamp(mix(c.rgb, tone.rgb * _Brightness, clamp(_Degree * 0.5, 0.0, 1.0)), 0.0, 1.0);
    fragColor = vec4(rgb, c.a * tone.a * clamp(_Opacity, 0.0, 1.0));
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 grey = vec3(colorizeLuma(c.rgb));
    vec3 rgb = _Threshold != 0 ? mix(c.rgb, grey, clamp(_Strength, 0.0, 1.0)) : c.rgb;
    fragColor = vec4(rgb, c.a);
}
