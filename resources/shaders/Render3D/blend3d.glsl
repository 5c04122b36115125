// The blend of a 3D layer into the composite (Render3D/BlendWith3D*): the layer src (straight)
// at opacity, hidden by the nearer layers of its group by `hiddenBy` (its pre-mask), blended with
// the mode (ZRBlendModeEnum number) between the nearer layers and the rest of the composite dst.
// The modes are those of the 2D blend shaders (lib/blend.glsl), so a 3D layer that nothing hides
// composites exactly as the same layer does in 2D.
#include "lib/blend.glsl"
#include "lib/alpha.glsl"

// fragCoord is the output pixel (gl_FragCoord.xy), which places the Dissolve pattern as in 2D.
vec4 orvik3DComposite(vec4 dst, vec4 src, float hiddenBy, float opacity, int mode, vec2 fragCoord) {
    float hidden = clamp(hiddenBy, 0.0, 1.0);
    float k = 1.0 - hidden;
    float as = clamp(src.a * clamp(opacity, 0.0, 1.0), 0.0, 1.0);
    if (mode >= 1001 && mode <= 1004) {
        // A track matte masks the composite below with the part of the layer the nearer layers
        // leave: the matte image of the 2D road, the layer at its opacity over transparent black
        // (alpha mattes) or opaque black (light mattes).
        float m = as * k;
        vec4 matte = mode >= 1003 ? vec4(src.rgb * m, 1.0) : vec4(src.rgb, m);
        return vec4(dst.rgb, dst.a * orvikTrackMatteFactor(mode, matte));
    }
    as = orvikBlendCoverage(mode, as, fragCoord);
    float ab = dst.a;
    if (mode == 27) return orvikUnpremultiply(orvikAddPremultiplied(src.rgb, as * k, dst.rgb, ab));
    // The composite is taken as the nearer layers (alpha `hidden`, of the composite's colour) over
    // the rest; the layer goes between them: out = near + k S + (1 - as) (composite - near). With
    // nothing nearer (hidden 0) this is orvikLayerComposite.
    vec3 mixed = orvikBlendedSource(src.rgb, orvikBlendMode(mode, dst.rgb, src.rgb), ab);
    float behind = ab > 0.0 ? clamp(1.0 - hidden / ab, 0.0, 1.0) : 0.0;
    vec3 d = dst.rgb * ab;
    vec3 co = d + as * (k * mixed - d * behind);
    float ao = ab + as * (k - ab * behind);
    return ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), clamp(ao, 0.0, 1.0)) : vec4(0.0);
}
