// Relief (emboss) shading. The light comes along the angle `degrees` (counter-clockwise from +x in
// texture space); `behind` and `ahead` are the values one pixel back and one pixel forward along
// it. The relief is 0.5 + (behind - ahead) x height / 2, clamped to 0..1, then stretched about 0.5
// by the contrast and clamped again.
vec2 orvikEmbossStep(float degrees, vec2 texel) {
    float a = radians(degrees);
    return vec2(cos(a), sin(a)) * texel;
}
vec3 orvikEmbossRelief(vec3 behind, vec3 ahead, float height, float contrast) {
    vec3 r = clamp(0.5 + (behind - ahead) * height * 0.5, 0.0, 1.0);
    return clamp((r - 0.5) * contrast + 0.5, 0.0, 1.0);
}
// The difference behind - ahead estimated from the 3x3 Sobel gradient of `lum` around the pixel:
// the Sobel sums are 8 x the slope per pixel, and behind - ahead spans 2 pixels.
float orvikEmbossSobelDifference(float l00, float l10, float l20, float l01, float l21, float l02, float l12, float l22,
                                 vec2 dir) {
    float gx = (l20 + 2.0 * l21 + l22) - (l00 + 2.0 * l01 + l02);
    float gy = (l02 + 2.0 * l12 + l22) - (l00 + 2.0 * l10 + l20);
    return -dot(vec2(gx, gy), dir) / 4.0;
}
// The colours one pixel back and one forward along the light from uv (o = orvikEmbossStep), each
// premultiplied by its alpha when `premultiplied` is set (transparency then counts as black).
void orvikEmbossSamples(sampler2D tex, vec2 uv, vec2 o, bool premultiplied, out vec3 behind, out vec3 ahead) {
    vec4 b = texture(tex, uv - o);
    vec4 a = texture(tex, uv + o);
    behind = premultiplied ? b.rgb * b.a : b.rgb;
    ahead = premultiplied ? a.rgb * a.a : a.rgb;
}
// The relief r mixed with the source s by `mix` (0: the relief, 1: the source); written with the
// source's alpha, premultiplied by it when `premultiplied` is set.
vec4 orvikEmbossOutput(vec3 r, vec4 s, float mixWithSource, bool premultiplied) {
    vec3 c = mix(r, s.rgb, clamp(mixWithSource, 0.0, 1.0));
    return vec4(premultiplied ? c * s.a : c, s.a);
}
