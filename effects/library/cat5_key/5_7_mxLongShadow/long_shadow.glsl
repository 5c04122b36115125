// The long shadow of a layer's silhouette (cat5_key/5_7_mxLongShadow/): copies of the silhouette laid
// along the direction of travel at the distances k / 150 of the length, k = 0..150, each copy
// weighted by the fade and shrunk by the scale towards the far end; the shadow's coverage runs
// from the mean of the weighted copies (solid 0, a soft shadow) to their maximum (solid 1, a solid
// one). The layer is then laid over the shadow at the fill's opacity. The two-pass versions keep the
// mean and the maximum of a half-size mask in two channels and mix them when composing.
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
// With a table, the copy k of `steps` copies takes the entry steps - k (150 - k for the full table).
#if defined(LONG_SHADOW_TABLE_WEIGHTS)
float orvikLongShadowTableWeight(int k, int steps) { return _Values[steps - k]; }
#define orvikLongShadowWeight orvikLongShadowTableWeight
#elif defined(LONG_SHADOW_EVEN_WEIGHTS)
float orvikLongShadowEvenWeight(int k, int steps) { return 1.0; }
#define orvikLongShadowWeight orvikLongShadowEvenWeight
#else
float orvikLongShadowFadeWeight(int k, int steps) { return orvikLongShadowFade(_Fade, k); }
#define orvikLongShadowWeight orvikLongShadowFadeWeight
#endif

// The mean (x) and the maximum (y) of the steps + 1 weighted copies at uv, the copy k at the
// distance k / steps of the travel, shrunk by the scale towards the far end. The silhouette of a
// texel is its `channel` component (the alpha (0, 0, 0, 1), or the red of a mask (1, 0, 0, 0)),
// counted only above `threshold`. No copies (steps <= 0) give no shadow.
vec2 orvikLongShadowSpread(sampler2D tex, vec2 uv, vec2 travel, float scale, vec4 channel, float threshold, int steps) {
    if (steps <= 0) return vec2(0.0);
    float peak = 0.0;
    float sum = 0.0;
    for (int k = 0; k <= steps; ++k) {
        float t = float(k) / float(steps);
        float size = max(1.0 - scale * t, 1e-3);
        vec2 q = 0.5 + (uv - travel * t - 0.5) / size;
        float s = dot(orvikSampleInside(tex, q), channel);
        float a = (s > threshold ? s : 0.0) * orvikLongShadowWeight(k, steps);
        peak = max(peak, a);
        sum += a;
    }
    return vec2(sum / float(steps + 1), peak);
}

// The shadow's coverage (0..1) from its mean and maximum: soft at solid 0, solid at solid 1.
float orvikLongShadowSolidMix(vec2 spread, float solid) { return mix(spread.x, spread.y, clamp(solid, 0.0, 1.0)); }

// The shadow's coverage at uv (0..1): 151 copies of the alpha silhouette.
float orvikLongShadowCoverage(sampler2D tex, vec2 uv, vec2 travel, float scale, float solid) {
    return orvikLongShadowSolidMix(orvikLongShadowSpread(tex, uv, travel, scale, vec4(0.0, 0.0, 0.0, 1.0), -1.0, 150), solid);
}

// `direction` turned as the layer adapter's rotation `rota` (cos, sin, angle in radians, degrees)
// turns a point; unchanged when the angle is a whole number of turns (no rotation).
vec2 orvikLongShadowTurn(vec2 direction, vec4 rota) {
    if (mod(rota.z, 360.0) == 0.0) return direction;
    return vec2(direction.x * rota.x - direction.y * rota.y, direction.x * rota.y + direction.y * rota.x);
}

// The mean and maximum of the half-size mask `mask` (red), read at uv: bilinear, or, with
// `smoothEdges`, the mean of four bilinear reads half a texel apart (a softer, less stepped edge).
vec2 orvikLongShadowHalfSizeRead(sampler2D mask, vec2 uv, bool smoothEdges) {
    if (!smoothEdges) return texture(mask, uv).rg;
    vec2 d = 0.5 / vec2(textureSize(mask, 0));
    return 0.25 * (texture(mask, uv + vec2(-d.x, -d.y)).rg + texture(mask, uv + vec2(d.x, -d.y)).rg +
                   texture(mask, uv + vec2(-d.x, d.y)).rg + texture(mask, uv + vec2(d.x, d.y)).rg);
}

// The layer at the opacity `fill` over the shadow of colour `shadow` (its alpha times `opacity`
// times the coverage): straight colour.
vec4 orvikLongShadowCompose(vec4 layer, float fill, vec4 shadow, float opacity, float coverage) {
    float shadowAlpha = clamp(opacity, 0.0, 1.0) * shadow.a * coverage;
    return orvikSourceOver(layer.rgb, layer.a * clamp(fill, 0.0, 1.0), shadow.rgb, shadowAlpha);
}
