// The scale wipe of category 1 (1_33): the picture kept on one side of a line and stretched away
// from it on the other side, with an optional marker at the line's anchor. Includes
// lib/sampling.glsl.
#include "lib/sampling.glsl"

// Working frame: X = uv.x × ratioWtoH, Y = 1 - uv.y (picture heights, y down), where the
// anchor is A = (anchor.x × ratioWtoH, anchor.y). rotation = (cos a, -sin a, a, 0) of the line's
// angle a in that frame (the line runs along (cos a, sin a)); n = (sin a, -cos a) is its unit
// normal, the side it points to is the stretched one (above the line at a = 0 or 2 pi).
vec2 orvikScaleWipeNormal(vec4 rotation) { return vec2(-rotation.y, -rotation.x); }

// The texture point that uv shows: beyond the line (signed distance d = (P - A) · n > 0 for a
// positive stretch, < 0 for a negative one) the point reads the picture at f d from the line
// along n, f = max(1 - |stretch| / 10, 0) (stretch 0 or the kept side: the point itself).
vec2 orvikScaleWipeSourceUv(vec2 uv, vec2 anchor, vec4 rotation, float stretch, float ratioWtoH) {
    vec2 p = vec2(uv.x * ratioWtoH, 1.0 - uv.y);
    vec2 a = vec2(anchor.x * ratioWtoH, anchor.y);
    vec2 n = orvikScaleWipeNormal(rotation);
    float d = dot(p - a, n);
    if (stretch == 0.0 || d * stretch <= 0.0) return uv;
    float f = max(1.0 - abs(stretch) / 10.0, 0.0);
    vec2 q = p - (1.0 - f) * d * n;
    return vec2(q.x / ratioWtoH, 1.0 - q.y);
}

// The marker at the anchor: a white disc of half the radius inside a black ring, radius
// `radius` picture heights; coverage 0 (alpha of the result) away from it.
vec4 orvikScaleWipeMarker(vec2 uv, vec2 anchor, float ratioWtoH, float radius) {
    vec2 p = vec2(uv.x * ratioWtoH, 1.0 - uv.y);
    float r = length(p - vec2(anchor.x * ratioWtoH, anchor.y));
    if (r < 0.5 * radius) return vec4(1.0);
    if (r < radius) return vec4(0.0, 0.0, 0.0, 1.0);
    return vec4(0.0);
}

// The whole pass: the stretched picture (transparent where the read falls beyond the picture),
// with showMarker the marker over it, its radius 8 preview pixels (8 picture pixels without a
// preview height).
vec4 orvikScaleWipe(sampler2D tex, vec2 uv, vec2 anchor, vec4 rotation, float stretch, bool showMarker,
                    float previewHeight) {
    vec2 size = vec2(textureSize(tex, 0));
    float ratioWtoH = size.x / size.y;
    vec4 c = orvikSampleInside(tex, orvikScaleWipeSourceUv(uv, anchor, rotation, stretch, ratioWtoH));
    if (showMarker) {
        float radius = 8.0 / (previewHeight > 0.0 ? previewHeight : size.y);
        vec4 m = orvikScaleWipeMarker(uv, anchor, ratioWtoH, radius);
        if (m.a > 0.0) c = m;
    }
    return c;
}
