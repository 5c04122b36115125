// ETEffect_3_2201_0_ZR_Adjust_hsl: the HSL adjustment through three 64-level lookups (lut64.glsl),
// each holding its look at amount +1: _InputTexLut the hue, _InputTexLut1 the saturation and
// _InputTexLut2 the lightness look.
//
// Amounts per pixel, from the HSV hue h of the input colour c (in turns, 0 red):
//   the eight ranges sit at the hue centres red 0, orange 1/12 (30 degrees), yellow 1/6, green 1/3,
//   cyan 1/2, blue 2/3, purple 3/4 and magenta 5/6 (the circle closes at red = 1). Between the two
//   neighbouring centres h0 <= h < h1 of ranges i and j the membership is 1 - s for i and s for j,
//   s = smoothstep of t = (h - h0) / (h1 - h0), that is 3t^2 - 2t^3; every other range has 0, so
//   the memberships sum to 1. A = (1 - s) V_i.xyz + s V_j.xyz from the range vectors V (x hue,
//   y saturation, z lightness).
//   Greys have no hue: the amounts fade in with the chroma C = max - min of c, A *= min(1, 10 C),
//   so a grey is left alone and colours of chroma 0.1 and above take the full amounts.
// Then, each step on the result of the one before (orvikLut64Adjust, amounts clamped to -1..1):
//   c1 = c  + A.x (lut_hue(c)  - c),  c2 = c1 + A.y (lut_sat(c1) - c1),  c3 = c2 + A.z (lut_light(c2) - c2),
// each clamped to 0..1. Alpha is kept; colours are straight (not premultiplied).
#property _InputTex texture black
#property _InputTexLut texture black
#property _InputTexLut1 texture black
#property _InputTexLut2 texture black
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
#include "lut64.glsl"
vec3 hslRangeAmounts(vec3 c) {
    float centres[9] = float[9](0.0, 1.0 / 12.0, 1.0 / 6.0, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 5.0 / 6.0, 1.0);
    vec3 ranges[9] = vec3[9](_IntensityRed.xyz, _IntensityOrange.xyz, _IntensityYellow.xyz, _IntensityGreen.xyz,
                             _IntensityCyan.xyz, _IntensityBlue.xyz, _IntensityPurple.xyz, _IntensityMagenta.xyz,
                             _IntensityRed.xyz);
    float h = orvikRgbToHsv(c).x;
    int i = 0;
    for (int k = 1; k < 8; ++k)
        if (h >= centres[k]) i = k;
    float t = clamp((h - centres[i]) / (centres[i + 1] - centres[i]), 0.0, 1.0);
    float s = t * t * (3.0 - 2.0 * t);
    float chroma = max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b);
    return mix(ranges[i], ranges[i + 1], s) * min(1.0, 10.0 * chroma);
}
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec3 a = hslRangeAmounts(src.rgb);
    vec3 c = orvikLut64Adjust(_InputTexLut, _InputTexLut_TexelSize, src.rgb, a.x);
    c = orvikLut64Adjust(_InputTexLut1, _InputTexLut1_TexelSize, c, a.y);
    c = orvikLut64Adjust(_InputTexLut2, _InputTexLut2_TexelSize, c, a.z);
    fragColor = vec4(c, src.a);
}
