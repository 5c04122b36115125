// ETEffect_1_56_0_Money: the banknote pattern. p is the centred texture point with x times the
// output's width / height. _Pattern holds six triples: the lines' direction d0 and density k0,
// then for the harmonics i = 1..5 a direction di and an amplitude ai. The wave
// w = sum ai sin(_Frequency i (p . di) + _Evolution i) bends the lines
// s = 2 pi _Frequency k0 (p . d0 + _Amplitude w) + pi L (fine lines, _Frequency k0 of them per
// unit), shifted by the picture's Rec. 601 luma L;
// the engraving e = 0.5 + 0.5 cos s gets _Contrast and _Brightness,
// v = clamp((e - 0.5)(1 + _Contrast) + 0.5 + _Brightness, 0, 1), and darkens the picture:
// (rgb v, a).
#property _InputTex texture black
#property _Pattern float[18]
#property _Amplitude float 0.01
#property _Frequency float 14
#property _Contrast float 0
#property _Brightness float 0
#property _Evolution float 2.3
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    vec2 p = (v_uv - 0.5) * vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    float w = 0.0;
    for (int i = 1; i < 6; ++i) {
        vec2 d = vec2(_Pattern[3 * i], _Pattern[3 * i + 1]);
        float n = float(i);
        w += _Pattern[3 * i + 2] * sin(_Frequency * n * dot(p, d) + _Evolution * n);
    }
    vec2 d0 = vec2(_Pattern[0], _Pattern[1]);
    float s = 6.28318531 * _Frequency * _Pattern[2] * (dot(p, d0) + _Amplitude * w) + 3.14159265 * orvikLuma601(src.rgb);
    float e = 0.5 + 0.5 * cos(s);
    float v = clamp((e - 0.5) * (1.0 + _Contrast) + 0.5 + _Brightness, 0.0, 1.0);
    fragColor = vec4(src.rgb * v, src.a);
}
