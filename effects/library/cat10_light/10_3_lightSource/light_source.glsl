// The light shapes of the light sources, around the light point _Anchor1 (0..1 layer space,
// mapped into the effect zone _VREffectZone of the texture), in pixel proportions, turned back by
// _TransformMatrix, stretched by _Stretch and sized by _Scale (one unit = a quarter of the height
// at _Scale 1). Every shape is brightest at the light point.
#include "lensLight.glsl"

// The size the shape is laid out in: the layer's, else the preview's.
vec2 lightSourceSize() {
    vec2 size = _InputTex_TexelSize.zw;
    if (size.x <= 1.0 && size.y <= 1.0 && _PreviewSize.z > 0.0 && _PreviewSize.w > 0.0) size = _PreviewSize.zw;
    return max(size, vec2(1.0));
}

// uv relative to the light point in shape units.
vec2 lightSourceLocal(vec2 uv) {
    vec2 size = lightSourceSize();
    vec2 point = _VREffectZone.xy + _Anchor1.xy * (_VREffectZone.zw - _VREffectZone.xy);
    vec2 d = lensAspect(uv, size) - lensAspect(point, size);
    d = transpose(mat2(_TransformMatrix)) * d;
    vec2 stretch = max(abs(_Stretch.xy), vec2(0.001));
    return d / (stretch * max(_Scale, 0.001) * 0.25);
}

// Pass 0: a soft round glow with a brighter centre.
float lightSourceGlow(vec2 q) {
    float r2 = dot(q, q);
    return exp(-4.0 * r2) + 0.5 * exp(-40.0 * r2);
}

// Pass 1: a star core, a hot centre with four rays fading outward.
float lightSourceStar(vec2 q) {
    float r = length(q);
    float phi = atan(q.y, q.x);
    float rays = pow(abs(cos(2.0 * phi)), 24.0) * exp(-2.0 * r);
    return exp(-30.0 * r * r) + 0.8 * rays;
}

// Pass 2: a thin halo ring around a small hot centre.
float lightSourceRing(vec2 q) {
    float r = length(q);
    float ring = (r - 0.6) / 0.08;
    return exp(-25.0 * r * r) + 0.6 * exp(-ring * ring);
}

// The light of intensity i at shape radius r: _Color or the spectrum along r, times _Brightness0;
// with LIGHT_SOURCE_GAMMA the result is gamma-corrected by _GammaCorrection. Light on black: the
// colour in rgb, its brightest channel as alpha.
vec4 lightSourceColor(float i, float r) {
    vec3 c = lensElementColor(_Type, _Color, r, _Density, _Phase) * i * _Brightness0;
    c = clamp(c, 0.0, 1.0);
#ifdef LIGHT_SOURCE_GAMMA
    c = pow(c, vec3(1.0 / max(_GammaCorrection, 0.001)));
#endif
    return vec4(c, max(max(c.r, c.g), c.b));
}
