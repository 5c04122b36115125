// The circular ripples of cat1_distort/warp/1_30_ripple/. Lengths (radii, wave width and height)
// are in picture heights: x is scaled by the width-to-height ratio, so the rings are round.
// Includes lib/sampling.glsl.
#include "lib/sampling.glsl"

const float ORVIK_RIPPLE_TAU = 6.283185307179586;
// The largest displacement per unit of wave height, in picture heights.
const float ORVIK_RIPPLE_AMPLITUDE = 0.1;

// 0 up to e0, 1 from e1 on, smooth between; a step at e1 when the band is empty.
float orvikRippleRamp(float e0, float e1, float x) { return e1 > e0 ? smoothstep(e0, e1, x) : step(e1, x); }

// The share of the ripple at distance d from the centre: 1 inside the ring from `inner` to
// `outer`, falling to 0 over feather * outer inside each edge, 0 at and beyond both edges (so the
// picture outside the outer radius and inside the inner one is never moved).
float orvikRippleZone(float d, float inner, float outer, float feather) {
    float band = clamp(feather, 0.0, 1.0) * outer;
    if (d >= outer || d <= inner) return 0.0;
    return (1.0 - orvikRippleRamp(outer - band, outer, d)) * orvikRippleRamp(inner, inner + band, d);
}

// The picture at uv: edge pixels repeated (mode 0), transparent outside (mode 1, behind a motion
// tile, where the canvas around the tiles is empty).
vec4 orvikRippleRead(sampler2D tex, vec2 uv, int mode) {
    return mode == 1 ? orvikSampleInside(tex, uv) : texture(tex, clamp(uv, 0.0, 1.0));
}

// The rippled picture at uv. anchor: the centre (texture coordinates); ratio: width / height;
// inner, outer: the ring's radii; type 0 moves pixels along the radius, 1 across it; width: the
// wavelength; height: the wave height (displacement ORVIK_RIPPLE_AMPLITUDE * height); degrees:
// how far the waves have travelled outwards, as a phase angle; feather: the soft edge as a share of
// the outer radius; mode: the read outside the picture (orvikRippleRead). With opacity > 0 the
// wave's slopes that face the light coming from the direction `rotation` (radians, 0 from the
// right, counter-clockwise) are brightened by up to opacity.
vec4 orvikRipple(sampler2D tex, vec2 uv, vec2 anchor, float ratio, float inner, float outer, int type, float width,
                 float height, float degrees, float feather, int mode, float opacity, float rotation) {
    vec2 scale = vec2(ratio > 0.0 ? ratio : 1.0, 1.0);
    vec2 p = (uv - anchor) * scale;
    float d = length(p);
    float zone = d > 0.0 && width > 0.0 ? orvikRippleZone(d, inner, outer, feather) : 0.0;
    if (zone <= 0.0) return orvikRippleRead(tex, uv, mode);
    vec2 dir = p / d;
    float theta = ORVIK_RIPPLE_TAU * d / width - radians(degrees);
    float amplitude = ORVIK_RIPPLE_AMPLITUDE * height * zone;
    vec2 along = type == 1 ? vec2(-dir.y, dir.x) : dir;
    vec4 c = orvikRippleRead(tex, anchor + (p + along * (amplitude * sin(theta))) / scale, mode);
    if (opacity > 0.0) {
        float slope = amplitude * ORVIK_RIPPLE_TAU / width * cos(theta);
        float lit = clamp(slope * dot(dir, vec2(cos(rotation), sin(rotation))), 0.0, 1.0) * opacity;
        c.rgb = min(c.rgb + vec3(lit), vec3(1.0));
    }
    return c;
}
