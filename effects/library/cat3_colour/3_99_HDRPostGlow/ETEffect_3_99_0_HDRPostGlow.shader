// HDR post glow.
// Pass 0 (float inputs): the glow source, the light above white: rgb = max(c.rgb - 1, 0) (held
//   to 1 by an 8-bit output), alpha the input's alpha. Screened over the opaque input pixel b it
//   adds e (1 - b), the screen of b and the blurred excess e; where nothing exceeds 1 the source
//   is black and leaves the input as it is, and transparent parts of the input stay transparent.
// Pass 1 (8-bit and half-float inputs): a one-pass glow of the brightest quarter of the range.
//   Per channel the bright part is q = clamp((c - 0.75) / 0.25, 0, 1); it is spread by a 5x5
//   binomial kernel (weights (1 4 6 4 1)/16 on each axis) over whole input pixels, edge pixels
//   repeated; the spread glow g is screened over the pixel with the strength k = _BlurSize / 100
//   (clamped to 0..1): rgb = 1 - (1 - c)(1 - k g); alpha kept. _BlurSize 0 leaves the input.
#property _InputTex texture black
#property _BlurSize float 30.0
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(max(c.rgb - 1.0, vec3(0.0)), c.a);
}
#pass 1 blend=off
#include "lib/blend.glsl"
vec3 brightPart(ivec2 p, ivec2 size) {
    ivec2 q = clamp(p, ivec2(0), size - 1);
    vec3 c = texelFetch(_InputTex, q, 0).rgb;
    return clamp((c - 0.75) / 0.25, 0.0, 1.0);
}
void main() {
    ivec2 size = textureSize(_InputTex, 0);
    ivec2 p = ivec2(floor(v_uv * vec2(size)));
    float w[5] = float[5](1.0, 4.0, 6.0, 4.0, 1.0);
    vec3 g = vec3(0.0);
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) g += w[i + 2] * w[j + 2] * brightPart(p + ivec2(i, j), size);
    g /= 256.0;
    vec4 c = texture(_InputTex, v_uv);
    float k = clamp(_BlurSize / 100.0, 0.0, 1.0);
    fragColor = vec4(orvikBlendScreen(c.rgb, k * g), c.a);
}
