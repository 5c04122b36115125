// ETEffect_3_82_0_colorBalance: colour balance of the shadows, midtones and highlights.
// Straight colours in 0..1; L = (max + min) / 2, the HSL lightness of the pixel. The three tonal
// ranges weigh a full shift (at most 0.7 of it) by L, overlapping smoothly:
//   shadows    ws = 0.7 clamp((1/3 - L) / 0.25 + 0.5, 0, 1)
//   midtones   wm = 0.7 clamp((L - 1/3) / 0.25 + 0.5, 0, 1) clamp((2/3 - L) / 0.25 + 0.5, 0, 1)
//   highlights wh = 0.7 clamp((L - 2/3) / 0.25 + 0.5, 0, 1)
// With the shifts Sk = (_ColorRedk, _ColorGreenk, _ColorBluek) of set k on the -100..100 scale:
//   rgb' = clamp(rgb + (ws S1 + wm S2 + wh S3) / 100, 0, 1)
// _Type 1 (preserve the luminosity): rgb' keeps its HSL hue and saturation at the input's
// lightness L (lib/color.glsl). Alpha is kept.
#property _InputTex texture black
#property _ColorRed1 float 0
#property _ColorGreen1 float 0
#property _ColorBlue1 float 0
#property _ColorRed2 float 0
#property _ColorGreen2 float 0
#property _ColorBlue2 float 0
#property _ColorRed3 float 0
#property _ColorGreen3 float 0
#property _ColorBlue3 float 0
#property _Type int 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float l = 0.5 * (max(max(s.r, s.g), s.b) + min(min(s.r, s.g), s.b));
    float ws = 0.7 * clamp((1.0 / 3.0 - l) / 0.25 + 0.5, 0.0, 1.0);
    float wm = 0.7 * clamp((l - 1.0 / 3.0) / 0.25 + 0.5, 0.0, 1.0) * clamp((2.0 / 3.0 - l) / 0.25 + 0.5, 0.0, 1.0);
    float wh = 0.7 * clamp((l - 2.0 / 3.0) / 0.25 + 0.5, 0.0, 1.0);
    vec3 shift = ws * vec3(_ColorRed1, _ColorGreen1, _ColorBlue1) + wm * vec3(_ColorRed2, _ColorGreen2, _ColorBlue2) +
                 wh * vec3(_ColorRed3, _ColorGreen3, _ColorBlue3);
    vec3 c = clamp(s.rgb + shift / 100.0, 0.0, 1.0);
    if (_Type == 1) {
        vec3 hsl = orvikRgbToHsl(c);
        c = orvikHslToRgb(vec3(hsl.xy, l));
    }
    fragColor = vec4(c, s.a);
}
