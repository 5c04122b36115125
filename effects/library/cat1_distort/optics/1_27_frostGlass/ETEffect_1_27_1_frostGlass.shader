// ETEffect_1_27_1_frostGlass: the frosted glass in two passes (frost_glass.glsl).
// Pass 0 draws the warp mapping from the parameters alone, at the target's size: for every pixel p
// the mean of the n = clamp(_Smooth, 1, 10) offsets orvikFrostOffset(lattice(p), j, ...) with the
// target's height, rounded to whole pixels, o = floor(mean + 0.5), stored as e = clamp(o + 32768,
// 0, 65535) in bytes (e.x / 256, e.x % 256, e.y / 256, e.y % 256).
// Pass 1 takes the input pixel p under each output pixel (floor(uv x input size)), the offset o of
// the mapping pixel under it (_InputTex1), and mixes the sharp texel towards the texel at p + o
// (clamped) by 1 / max(_Fusion, 1).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Strength float 0
#property _Degree float 0.01
#property _Scale float 101
#property _Smooth int 1
#property _Fusion float 6
#property _Style int 0
#pass 0 name=WarpMapping blend=off
#include "frost_glass.glsl"
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 a = orvikFrostLattice(p, _Scale);
    int n = orvikFrostReads(_Smooth);
    ivec2 sum = ivec2(0);
    for (int j = 0; j < 10; ++j) {
        if (j >= n) break;
        sum += orvikFrostOffset(a, j, _Style, _Strength, _Degree, _ScreenParams.y);
    }
    ivec2 o = ivec2(floor(vec2(sum) / float(n) + 0.5));
    ivec2 e = clamp(o + 32768, ivec2(0), ivec2(65535));
    fragColor = vec4(float(e.x / 256), float(e.x % 256), float(e.y / 256), float(e.y % 256)) / 255.0;
}
#pass 1 name=FrostGlass blend=off
#include "frost_glass.glsl"
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = ivec2(floor(v_uv * vec2(size)));
    ivec2 msize = textureSize(_InputTex1, 0);
    ivec2 mp = clamp(ivec2(floor(v_uv * vec2(msize))), ivec2(0), msize - 1);
    ivec4 b = ivec4(floor(texelFetch(_InputTex1, mp, 0) * 255.0 + 0.5));
    ivec2 o = ivec2(b.x * 256 + b.y, b.z * 256 + b.w) - 32768;
    fragColor = mix(orvikScatterTexel(_InputTex, p), orvikScatterTexel(_InputTex, p + o), orvikFrostShare(_Fusion));
}
