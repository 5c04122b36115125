// ETEffect_3_0_2_jpg: a JPEG-like look. The pixel goes to full-range YCbCr; its luma is rounded to
// 32 levels, its chroma is the mean of the 2x2 pixel block it lies in (4:2:0 subsampling), rounded
// to 16 levels; back to RGB with the layer's alpha.
#property _InputTex texture black
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = clamp(ivec2(v_uv * vec2(size)), ivec2(0), size - 1);
    vec4 s = texelFetch(_InputTex, p, 0);
    ivec2 b = (p / 2) * 2;
    vec2 chroma = vec2(0.0);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            chroma += orvikRgbToYuv(texelFetch(_InputTex, min(b + ivec2(i, j), size - 1), 0).rgb).yz;
    chroma = floor(chroma * 0.25 * 15.0 + 0.5) / 15.0;
    float y = floor(orvikRgbToYuv(s.rgb).x * 31.0 + 0.5) / 31.0;
    fragColor = vec4(clamp(orvikYuvToRgb(vec3(y, chroma)), 0.0, 1.0), s.a);
}
