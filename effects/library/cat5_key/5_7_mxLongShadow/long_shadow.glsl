// The long shadow of a layer's silhouette (cat5_key/5_7_mxLongShadow/): copies of the silhouette laid
// along the direction of travel at the distances k / 150 of the length, k = 0..150, each copy
// weighted by the fade and shrunk by the scale towards the far end; the shadow's coverage runs
// from the mean of the weighted copies (solid 0, a soft shadow) to their maximum (solid 1, a solid
// one). The layer is then laid over the shadow at the fill's opacity.
#include "lib/sampling.glsl"
#include "lib/alpha.glsl"

// The uv step of the whole length: `direction` a unit vector in pixel terms, `len` a share of the
// texture's width, `ratioWtoH` the texture's width / height.
vec2 orvikLongShadowTravel(vec2 direction, float len, float ratioWtoH) {
    return len * vec2(direction.x, direction.y * ratioWtoH);
}

// The unit direction of an angle in degrees: 0 up, 90 to the right.
vec2 orvikLongShadowDirection(float degrees) {
    float r = radians(degrees);
    return vec2(sin(r), cos(r));
}

// The fade weight of the copy k (0 at the silhouette, 150 at the far end), computed as the fade
// table is: smoothstep(0, fade, (150 - k) / 150); a fade of 0 keeps every copy short of the far
// end, a negative fade none.
float orvikLongShadowFade(float fade, int k) {
    float x = float(150 - k) / 150.0;
    if (fade < 0.0) return 0.0;
    if (fade == 0.0) return x > 0.0 ? 1.0 : 0.0;
    return smoothstep(0.0, fade, x);
}

// The weight of the copy k, by the define the including pass sets before the include line:
// LONG_SHADOW_TABLE_WEIGHTS reads it from the curve table _Values (entry 150 - k),
// LONG_SHADOW_EVEN_WEIGHTS weighs every copy 1, neither fades it by _Fade (orvikLongShadowFade).
#if defined(LONG_SHADOW_TABLE_WEIGHTS)
float orvikLongShadowTableWeight(int k) { return _Values[150 - k]; }
#define orvikLongShadowWeight orvikLongShadowTableWeight
#elif defined(LONG_SHADOW_EVEN_WEIGHTS)
float orvikLongShadowEvenWeight(int k) { return 1.0; }
#define orvikLongShadowWeight orvikLongShadowEvenWeight
#else
float orvikLongShadowFadeWeight(int k) { return orvikLongShadowFade(_Fade, k); }
#define orvikLongShadowWeight orvikLongShadowFadeWeight
#endif

// The shadow's coverage at uv (0..1).
float orvikLongShadowCoverage(sampler2D tex, vec2 uv, vec2 travel, float scale, float solid) {
    float peak = 0.0;
    float sum = 0.0;
    for (int k = 0; k <= 150; ++k) {
        float t = float(k) / 150.0;
        float size = max(1.0 - scale * t, 1e-3);
        vec2 q = 0.5 + (uv - travel * t - 0.5) / size;
        float a = orvikSampleInside(tex, q).a * orvikLongShadowWeight(k);
        peak = max(peak, a);
        sum += a;
    }
    return mix(sum / 151.0, peak, clamp(solid, 0.0, 1.0));
}

// The layer at the opacity `fill` over the shadow of colour `shadow` (its alpha times `opacity`
// times the coverage): straight colour.
vec4 orvikLongShadowCompose(vec4 layer, float fill, vec4 shadow, float opacity, float coverage) {
    float shadowAlpha = clamp(opacity, 0.0, 1.0) * shadow.a * coverage;
    return orvikSourceOver(layer.rgb, layer.a * clamp(fill, 0.0, 1.0), shadow.rgb, shadowAlpha);
}
