// ETEffect_3_43_0_OminoDiffusion (also 3_43_1): the displaced input drawn with a palette.
//   n = _Palette - 10 colours (2..6), _Color1 … _Color<n> (compacted by the effect before the draw)
//   t = (B(x mod 4, y mod 4) + 0.5) / 16 - 0.5, B the 4x4 Bayer matrix, (x, y) the pixel
//   w = _Weight x (1 - _Falloff x |2 luma - 1|)   (the dither weight, falling off towards black
//                                                   and white; luma Rec. 601)
//   q = clamp(floor(rgb x S + 0.5 + w t) / S, 0, 1), S = max(_StepSize, 1)   (dithered steps)
//   p = the palette colour nearest to q (rgb distance; the first of equals)
//   out = (mix(rgb, p.rgb, _Strength), a)
// _Angle and _IntensityAlpha only steer the displacement; alpha is kept.
#property _InputTex texture black
#property _Strength float 1
#property _StepSize float 35
#property _Weight float 0.75
#property _Falloff float 0
#property _Palette int 12
#property _Color1 color 1 0 0 0
#property _Color2 color 1 0.333 0.333 1
#property _Color3 color 1 0.333 1 0.333
#property _Color4 color 1 0.333 1 1
#property _Color5 color 1 1 0.333 0.333
#property _Color6 color 1 1 0.333 1
#pass 0 blend=off
#include "lib/color.glsl"
float ominoBayer4(ivec2 p) {
    const float m[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
    return (m[(p.y & 3) * 4 + (p.x & 3)] + 0.5) / 16.0 - 0.5;
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float steps = max(_StepSize, 1.0);
    float w = _Weight * (1.0 - _Falloff * abs(2.0 * orvikLuma601(c.rgb) - 1.0));
    float t = ominoBayer4(ivec2(gl_FragCoord.xy));
    vec3 q = clamp(floor(c.rgb * steps + 0.5 + w * t) / steps, 0.0, 1.0);
    vec3 palette[6] = vec3[6](_Color1.rgb, _Color2.rgb, _Color3.rgb, _Color4.rgb, _Color5.rgb, _Color6.rgb);
    int n = clamp(_Palette - 10, 2, 6);
    vec3 best = palette[0];
    float bestDistance = dot(q - best, q - best);
    for (int i = 1; i < 6; ++i) {
        if (i >= n) break;
        vec3 d = q - palette[i];
        float e = dot(d, d);
        if (e < bestDistance) {
            bestDistance = e;
            best = palette[i];
        }
    }
    fragColor = vec4(mix(c.rgb, best, _Strength), c.a);
}
