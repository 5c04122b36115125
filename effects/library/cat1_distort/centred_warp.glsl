// The warps about a centre point of cat1_distort/warp/: the bulges (1_11_aeBulge/), the twirls
// (1_9_twirl/) and the squeezes (1_14_aeSqueeze/). Each returns the texture point that the output
// point uv shows; a point the warp leaves alone comes back unchanged, bit for bit.
#include "displace.glsl"

// Distances in units of the output width with y divided by the output's width / height (`ratio`),
// so that a radius is the same number of pixels along both axes (a ratio of 1 measures in
// texture units instead: round only on a square output).
vec2 orvikWarpOffset(vec2 uv, vec2 centre, float ratio) { return vec2(uv.x - centre.x, (uv.y - centre.y) / ratio); }
vec2 orvikWarpPoint(vec2 d, vec2 centre, float ratio) { return vec2(centre.x + d.x, centre.y + d.y * ratio); }

// The bulge of an ellipse of radii `radii` (horizontal, vertical) about `centre` with height h:
// at the ellipse distance rho < 1 the point reads from rho' = rho^p along its own ray, p = 2^(h/2),
// so h > 0 magnifies the middle, h < 0 pinches it, h = 0 and every point with rho >= 1 stay.
vec2 orvikEllipseBulgeUv(vec2 uv, vec2 centre, vec2 radii, float h, float ratio) {
    if (radii.x <= 0.0 || radii.y <= 0.0 || h == 0.0) return uv;
    vec2 d = orvikWarpOffset(uv, centre, ratio);
    float rho = length(d / radii);
    if (rho >= 1.0) return uv;
    float k = rho > 1e-6 ? pow(rho, exp2(0.5 * h) - 1.0) : 0.0;
    return orvikWarpPoint(d * k, centre, ratio);
}

// The pinch-bulge of radius r about `centre` with intensity a (-0.04 .. 0.04) and cone radius c:
// at t = |d| / r < 1 the point reads from d (1 - 25 a (1 - t^2)^(1 + c / 4)): a > 0 magnifies the
// middle (a = 0.04 shows the centre point itself at the centre), a < 0 pinches it; a larger cone
// radius narrows the warped dome towards the middle. t >= 1 and a = 0 stay.
vec2 orvikPinBulgeUv(vec2 uv, vec2 centre, float r, float a, float cone, float ratio) {
    if (r <= 0.0 || a == 0.0) return uv;
    vec2 d = orvikWarpOffset(uv, centre, ratio);
    float t = length(d) / r;
    if (t >= 1.0) return uv;
    float f = pow(1.0 - t * t, 1.0 + 0.25 * cone);
    return orvikWarpPoint(d * (1.0 - 25.0 * a * f), centre, ratio);
}

// The twirl of radius r about `anchor` by `degrees`: at t = |d| / r < 1 the point reads from d
// turned clockwise (texture space, y up) by degrees x (1 - t)^2, so the picture turns
// counter-clockwise by the full angle at the anchor and not at all at the rim. t >= 1 stays.
vec2 orvikTwirlUv(vec2 uv, vec2 anchor, float r, float degrees, float ratio) {
    if (r <= 0.0 || degrees == 0.0) return uv;
    vec2 d = orvikWarpOffset(uv, anchor, ratio);
    float t = length(d) / r;
    if (t >= 1.0) return uv;
    float a = radians(degrees) * (1.0 - t) * (1.0 - t);
    float c = cos(a), s = sin(a);
    return orvikWarpPoint(vec2(c * d.x + s * d.y, -s * d.x + c * d.y), anchor, ratio);
}

// The squeeze of a frame (z in -0.5 .. 0.5 on both axes from the frame's middle): s > 0 squeezes
// the rows horizontally, the middle row the most (read from x (1 + s m (1 - 4 y^2)), none at the
// top and bottom), s < 0 the columns vertically (read from y (1 + |s| m (1 - 4 x^2))); m is the
// largest deformation. The squeezed picture leaves the frame's edges, so reads beyond it show
// what the caller puts there.
vec2 orvikSqueezeFrame(vec2 z, float s, float m) {
    if (s > 0.0) return vec2(z.x * (1.0 + s * m * max(0.0, 1.0 - 4.0 * z.y * z.y)), z.y);
    if (s < 0.0) return vec2(z.x, z.y * (1.0 - s * m * max(0.0, 1.0 - 4.0 * z.x * z.x)));
    return z;
}

// The squeeze of the whole picture about its middle: the background colour where the read leaves
// the picture.
vec4 orvikSqueezePicture(sampler2D tex, vec2 uv, float s, float m, vec4 background) {
    if (s == 0.0 || m == 0.0) return texture(tex, uv);
    vec2 p = orvikSqueezeFrame(uv - 0.5, s, m) + 0.5;
    return orvikInsideUnit(p) ? texture(tex, p) : background;
}

// The squeeze of the layer's zone (x0, y0, x1, y1) moved by `shift` (UV), in the layer's frame: on
// a vector layer the point is first turned about `rotCentre` by `revert` and the read turned back
// by `apply` (in pixels of a target of `size`). The read shows the background colour where it
// leaves the zone, or, when `acrossTiles` is set (behind a motion tile), only where it leaves the
// canvas, so the squeeze reaches into the neighbouring tiles.
vec4 orvikSqueezeZone(sampler2D tex, vec2 uv, float s, vec4 background, vec4 zone, vec2 shift, vec4 rotCentre,
                      vec4 revert, vec4 apply, bool vectorLayer, bool acrossTiles, vec2 size) {
    if (s == 0.0) return texture(tex, uv);
    vec2 lo = zone.xy + shift, extent = max(zone.zw - zone.xy, vec2(1e-6));
    vec2 p = vectorLayer ? orvikDisplaceTurnAbout(uv, rotCentre.xy, revert, size) : uv;
    vec2 z = (p - lo) / extent - 0.5;
    vec2 zr = orvikSqueezeFrame(z, s, 1.0);
    if (!acrossTiles && (any(greaterThan(abs(zr), vec2(0.5))))) return background;
    vec2 q = lo + (zr + 0.5) * extent;
    if (vectorLayer) q = orvikDisplaceTurnAbout(q, rotCentre.xy, apply, size);
    return orvikInsideUnit(q) ? texture(tex, q) : background;
}
