// Edge rays: a blurred edge glow laid over the picture.
#include "lib/blend.glsl"

// The glow g (0..1) tinted by `color` at strength g x intensity x color.a, screened over src with
// premultiplied colour (so it also shows where src is transparent); straight result.
vec4 orvikEdgeRays(vec4 src, float glow, vec4 color, float intensity) {
    float k = clamp(glow * intensity * color.a, 0.0, 1.0);
    vec3 g = clamp(color.rgb, 0.0, 1.0) * k;
    vec3 s = src.rgb * src.a;
    float a = src.a + k - src.a * k;
    return a > 0.0 ? vec4(clamp(orvikBlendScreen(s, g) / a, 0.0, 1.0), a) : vec4(0.0);
}
