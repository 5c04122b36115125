// ETEffect_3_2017_0_light_z_hsl: HSL adjustment. Every vector is (hue, saturation, lightness, -),
// each in -1..1. With (h, s, l) the HSL of the straight colour (lib/color.glsl, hue in turns) and
// C = max - min its chroma:
//   the hue ranges have the centres red 0, orange 1/12, yellow 1/6, green 1/3, cyan 1/2, blue 2/3,
//   purple 3/4, magenta 5/6 (turns); between two neighbouring centres (magenta to red across 1)
//   the two ranges share the pixel linearly, w_a = 1 - (h - c_a) / (c_b - c_a), w_b = 1 - w_a;
//   a = _Intensity.xyz + C * (w_a V_a + w_b V_b).xyz (greys take only the whole-picture vector);
//   h' = fract(h + a.x / 6) (a.x = 1 turns the hue by 60 degrees);
//   s' = clamp(s (1 + a.y), 0, 1);
//   l' = l + a.z (1 - l) for a.z >= 0, l (1 + a.z) below (towards white or black);
//   rgb' = HSL to RGB of (h', s', l'), alpha kept. All vectors zero is the identity.
#property _InputTex texture black
#property _Intensity vector 0 0 0 0
#property _IntensityRed vector 0 0 0 0
#property _IntensityOrange vector 0 0 0 0
#property _IntensityYellow vector 0 0 0 0
#property _IntensityGreen vector 0 0 0 0
#property _IntensityCyan vector 0 0 0 0
#property _IntensityBlue vector 0 0 0 0
#property _IntensityPurple vector 0 0 0 0
#property _IntensityMagenta vector 0 0 0 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 hsl = orvikRgbToHsl(c.rgb);
    float chroma = orvikBlendSat(c.rgb);
    const float centres[9] = float[9](0.0, 1.0 / 12.0, 1.0 / 6.0, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 5.0 / 6.0, 1.0);
    vec4 ranges[9] = vec4[9](_IntensityRed, _IntensityOrange, _IntensityYellow, _IntensityGreen, _IntensityCyan,
                             _IntensityBlue, _IntensityPurple, _IntensityMagenta, _IntensityRed);
    vec3 local = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (hsl.x >= centres[i] && hsl.x < centres[i + 1]) {
            float wb = (hsl.x - centres[i]) / (centres[i + 1] - centres[i]);
            local = mix(ranges[i].xyz, ranges[i + 1].xyz, wb);
        }
    }
    vec3 a = _Intensity.xyz + chroma * local;
    float h = fract(hsl.x + a.x / 6.0);
    float s = clamp(hsl.y * (1.0 + a.y), 0.0, 1.0);
    float l = a.z >= 0.0 ? hsl.z + a.z * (1.0 - hsl.z) : hsl.z * (1.0 + a.z);
    fragColor = vec4(clamp(orvikHslToRgb(vec3(h, s, l)), 0.0, 1.0), c.a);
}
