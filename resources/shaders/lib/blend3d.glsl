// The blend of a 3D layer into the composite (Render3D/BlendWith3D*): the layer src (straight)
// at opacity, hidden by the nearer layers of its group by `hiddenBy` (its pre-mask), blended with
// the mode (ZRBlendModeEnum number) between the nearer layers and the rest of the composite dst.
#include "lib/blend.glsl"
#include "lib/alpha.glsl"

// The modes the 3D path blends (the separable ones but linear, vivid and pin light, hard mix and
// divide); every other mode composites as Normal.
vec3 orvik3DBlend(int mode, vec3 b, vec3 s) {
    bool offered = (mode >= 1 && mode <= 4) || mode == 6 || (mode >= 8 && mode <= 10) || (mode >= 14 && mode <= 16) ||
                   (mode >= 20 && mode <= 22);
    return offered ? orvikBlendMode(mode, b, s) : s;
}
vec4 orvik3DComposite(vec4 dst, vec4 src, float hiddenBy, float opacity, int mode) {
    float hidden = clamp(hiddenBy, 0.0, 1.0);
    float as = clamp(src.a * clamp(opacity, 0.0, 1.0), 0.0, 1.0);
    float k = 1.0 - hidden;
    float ab = dst.a;
    if (mode == 27) return orvikAddPremultiplied(src.rgb, as * k, dst.rgb, ab);
    // The composite is taken as the nearer layers (alpha `hidden`, of the composite's colour) over
    // the rest; the layer goes between them: out = near + k S + (1 - as) (composite - near).
    vec3 mixed = orvikBlendedSource(src.rgb, orvik3DBlend(mode, dst.rgb, src.rgb), ab);
    float behind = ab > 0.0 ? clamp(1.0 - hidden / ab, 0.0, 1.0) : 0.0;
    vec3 d = dst.rgb * ab;
    vec3 co = d + as * (k * mixed - d * behind);
    float ao = ab + as * (k - ab * behind);
    return ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), clamp(ao, 0.0, 1.0)) : vec4(0.0);
}
