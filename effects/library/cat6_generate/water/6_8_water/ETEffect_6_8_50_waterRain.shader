// ETEffect_6_8_50_waterRain: rain ripples: _Divisor grids of drops, one drop per cell at a random
// place with a random start; each drop's ring grows to _Size / 8 cells in one time unit and fades,
// a ring being three crests of a sine. _Intensity the drop density, _Exposure the brightness and
// _Opacity the alpha.
#property _InputTex texture black
#property _ColorA color 1 1 1 1
#property _ColorB color 0 0 0 1
#property _Invert int 0
#property _TileSize float 1
#property _Scale vector 1 1 0 0
#property _Anchor vector 0 0 0 0
#property _Brightness float 0
#property _Contrast float 0.4
#property _Intensity float 2
#property _InputTexNoise texture black
#property _Speed float 1
#property _Phase float 0
#property _Evolution float 0
#property _Exposure float 1
#property _Divisor int 3
#property _Opacity float 1
#property _Size float 4
#pass 0 blend=off
#include "water_pattern.glsl"
void main() {
    vec2 p = orvikWaterSpace(v_uv, _TileSize, _Scale.xy, _Anchor.xy);
    float v = 0.0;
    int grids = clamp(_Divisor, 1, 10);
    float reach = max(_Size, 0.01) / 8.0;
    for (int g = 0; g < 10; ++g) {
        if (g >= grids) break;
        vec2 q = p * max(_Intensity, 0.05) * 2.0 + vec2(11.7, 5.3) * float(g);
        vec2 base = floor(q);
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                vec2 cell = base + vec2(float(i), float(j));
                vec2 r = orvikWaterRandom(_InputTexNoise, cell + 31.0 * float(g));
                float life = fract(_Evolution + r.x * 3.7 + r.y);
                float radius = life * reach;
                float d = length(q - (cell + 0.5 + 0.4 * (r - 0.5) * 2.0)) - radius;
                float ring = abs(d) < 0.15 ? 0.5 + 0.5 * cos(d / 0.15 * 3.0 * 3.14159265) : 0.0;
                v += ring * (1.0 - life) * (1.0 - life);
            }
    }
    v = clamp(v, 0.0, 1.0) * _Exposure;
    vec4 c = orvikWaterTone(v, _Brightness, _Contrast, _Invert, _ColorA, _ColorB);
    fragColor = vec4(c.rgb, c.a * _Opacity);
}
