// The light sweep's band and its reception by the picture (the 3_7 family).
//
// Positions are measured in units of the picture's width: p = (uv.x, uv.y h / w) for a w x h
// target, the anchor arriving as (x, y h / w, dir.x, dir.y). The band runs through the anchor
// along dir (along the direction turned by _Direction degrees when dir is zero); t is a pixel's
// distance from that line over half the band's width (_Width, already 0..2 picture widths).

vec2 lightSweepAxis(vec4 anchor, int directionDeg) {
    float len = length(anchor.zw);
    if (len > 1e-6) return anchor.zw / len;
    float a = radians(float(directionDeg));
    return vec2(sin(a), -cos(a));
}

// Profile across the band, t >= 0: Linear 1 - t, Smooth 1 - smoothstep(0, 1, t), Sharp a hard
// band of 1; nothing at t >= 1.
float lightSweepProfile(float t, int shape) {
    if (t >= 1.0) return 0.0;
    if (shape == 1) return 1.0 - t * t * (3.0 - 2.0 * t);
    if (shape == 2) return 1.0;
    return 1.0 - t;
}

float lightSweepBand(vec2 uv, vec2 targetSize, vec4 anchor, int directionDeg, float width, int shape) {
    float halfWidth = width * 0.5;
    if (halfWidth <= 0.0) return 0.0;
    vec2 p = vec2(uv.x, uv.y * targetSize.y / targetSize.x);
    vec2 axis = lightSweepAxis(anchor, directionDeg);
    float dist = abs(dot(p - anchor.xy, vec2(axis.y, -axis.x)));
    return lightSweepProfile(dist / halfWidth, shape);
}

// The band's edge: where the softened band differs from the band itself (at a hard edge the
// softened band is one half), doubled into 0..1.
float lightSweepEdge(float band, float softened) { return clamp(2.0 * abs(softened - band), 0.0, 1.0); }

// The picture c (straight alpha) receiving light of strength `light` in `color`, k = light x color.a:
//   0 Add:       (c.rgb + color.rgb k, c.a), clamped to 1;
//   1 Composite: the light colour at coverage min(k, 1) over the picture (source over);
//   2 Cutout:    only the light, in the picture's shape: (color.rgb, min(k, 1) c.a).
#include "lib/alpha.glsl"
#include "lib/blend.glsl"
vec4 lightSweepReceive(vec4 c, float light, vec4 color, int fusion) {
    float k = max(light, 0.0) * color.a;
    if (fusion == 1) return orvikSourceOver(color.rgb, min(k, 1.0), c.rgb, c.a);
    if (fusion == 2) return vec4(color.rgb, min(k, 1.0) * c.a);
    return vec4(orvikBlendLinearDodge(c.rgb, color.rgb * k), c.a);
}
