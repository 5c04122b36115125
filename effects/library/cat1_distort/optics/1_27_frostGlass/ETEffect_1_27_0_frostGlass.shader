// ETEffect_1_27_0_frostGlass: the frosted glass (frost_glass.glsl). Each output pixel takes the
// input pixel p under it (floor(uv x input size)), averages the n = clamp(_Smooth, 1, 10) clamped
// texels at p + orvikFrostOffset(lattice(p), j, ...), j = 0 .. n - 1, with the input's height, and
// mixes the sharp texel towards that mean by 1 / max(_Fusion, 1).
#property _InputTex texture black
#property _Strength float 0
#property _Degree float 0.01
#property _Scale float 101
#property _Smooth int 1
#property _Fusion float 6
#property _Style int 0
#pass 0 name=FrostGlass blend=off
#include "frost_glass.glsl"
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = ivec2(floor(v_uv * vec2(size)));
    ivec2 a = orvikFrostLattice(p, _Scale);
    int n = orvikFrostReads(_Smooth);
    vec4 sum = vec4(0.0);
    for (int j = 0; j < 10; ++j) {
        if (j >= n) break;
        sum += orvikScatterTexel(_InputTex, p + orvikFrostOffset(a, j, _Style, _Strength, _Degree, float(size.y)));
    }
    fragColor = mix(orvikScatterTexel(_InputTex, p), sum / float(n), orvikFrostShare(_Fusion));
}
