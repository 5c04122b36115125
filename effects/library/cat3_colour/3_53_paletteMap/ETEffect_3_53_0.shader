// ETEffect_3_53_0_调色板映射: every pixel takes the palette colour nearest to its own (Euclidean
// distance in RGB, the first of equally near colours), mixed over the input by _Alpha; the alpha
// is kept.
// Pass 0: the preset palette _Palette (0..6, clamped): 0 black and white; 1 four greys (0, 1/3,
// 2/3, 1); 2 four handheld-console greens; 3 four sepia tones; 4 the eight corners of the RGB cube;
// 5 black, cyan, magenta and white of the four-colour graphics card; 6 six warm and cool tones.
// _Shades 1 adds the half-bright shade of each colour to the palette.
// Pass 1: the custom palette _Color1 .. _Color<_Count> (2..8).
#property _InputTex texture black
#property _Palette int 0
#property _Alpha float 1
#property _Shades int 0
#property _Count int 2
#property _Color1 color 0 0 0 1
#property _Color2 color 1 1 1 1
#property _Color3 color 0 0 0 1
#property _Color4 color 0 0 0 1
#property _Color5 color 0 0 0 1
#property _Color6 color 0 0 0 1
#property _Color7 color 0 0 0 1
#property _Color8 color 0 0 0 1
#common
// Keeps the nearer of best (at squared distance bestD) and candidate to c.
void paletteConsider(vec3 c, vec3 candidate, inout vec3 best, inout float bestD) {
    vec3 d = candidate - c;
    float dd = dot(d, d);
    if (dd < bestD) {
        best = candidate;
        bestD = dd;
    }
}
vec4 paletteFinish(vec4 s, vec3 mapped) { return vec4(mix(s.rgb, mapped, clamp(_Alpha, 0.0, 1.0)), s.a); }
#pass 0 blend=off
const vec3 kPresets[32] = vec3[32](
    // 0: black and white
    vec3(0.0), vec3(1.0),
    // 1: four greys
    vec3(0.0), vec3(1.0 / 3.0), vec3(2.0 / 3.0), vec3(1.0),
    // 2: handheld-console greens
    vec3(15.0, 56.0, 15.0) / 255.0, vec3(48.0, 98.0, 48.0) / 255.0, vec3(139.0, 172.0, 15.0) / 255.0,
    vec3(155.0, 188.0, 15.0) / 255.0,
    // 3: sepia
    vec3(38.0, 20.0, 10.0) / 255.0, vec3(112.0, 66.0, 32.0) / 255.0, vec3(191.0, 140.0, 85.0) / 255.0,
    vec3(242.0, 220.0, 180.0) / 255.0,
    // 4: the corners of the RGB cube
    vec3(0.0, 0.0, 0.0), vec3(1.0, 0.0, 0.0), vec3(0.0, 1.0, 0.0), vec3(1.0, 1.0, 0.0),
    vec3(0.0, 0.0, 1.0), vec3(1.0, 0.0, 1.0), vec3(0.0, 1.0, 1.0), vec3(1.0, 1.0, 1.0),
    // 5: black, cyan, magenta, white
    vec3(0.0), vec3(85.0, 255.0, 255.0) / 255.0, vec3(255.0, 85.0, 255.0) / 255.0, vec3(1.0),
    // 6: warm and cool tones
    vec3(0.1, 0.1, 0.2), vec3(0.2, 0.3, 0.6), vec3(0.3, 0.7, 0.8), vec3(0.95, 0.9, 0.7), vec3(0.9, 0.5, 0.2),
    vec3(0.6, 0.15, 0.15));
const int kPresetStart[7] = int[7](0, 2, 6, 10, 14, 22, 26);
const int kPresetSize[7] = int[7](2, 4, 4, 4, 8, 4, 6);
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 c = clamp(s.rgb, 0.0, 1.0);
    int p = clamp(_Palette, 0, 6);
    int start = kPresetStart[p];
    int size = kPresetSize[p];
    vec3 best = kPresets[start];
    float bestD = 1e9;
    for (int i = 0; i < 8; ++i) {
        if (i >= size) break;
        vec3 candidate = kPresets[start + i];
        paletteConsider(c, candidate, best, bestD);
        if (_Shades == 1) paletteConsider(c, 0.5 * candidate, best, bestD);
    }
    fragColor = paletteFinish(s, best);
}
#pass 1 blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 c = clamp(s.rgb, 0.0, 1.0);
    vec3 colours[8] = vec3[8](_Color1.rgb, _Color2.rgb, _Color3.rgb, _Color4.rgb, _Color5.rgb, _Color6.rgb,
                              _Color7.rgb, _Color8.rgb);
    int n = clamp(_Count, 2, 8);
    vec3 best = colours[0];
    float bestD = 1e9;
    for (int i = 0; i < 8; ++i) {
        if (i >= n) break;
        paletteConsider(c, colours[i], best, bestD);
    }
    fragColor = paletteFinish(s, best);
}
