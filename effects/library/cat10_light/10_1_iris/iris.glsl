// The iris ghosts: the polygon shape drawn into its square texture and one ghost of that shape
// added to the accumulation of a row.
#include "lib/color.glsl"
#include "lensLight.glsl"

// Coverage (0..1) at uv of the square shape texture: a regular polygon of n sides whose corners
// lie at `radius` from the centre. Each side is an arc of a parabola through its two corners with
// its apex at (1 - roundness) x the apothem along the side's normal: 0 keeps the side straight,
// a positive roundness bends it in toward the centre, a negative one bows it out. `soft` is the
// width of the edge ramp in uv units.
float irisShapeCoverage(vec2 uv, int n, float roundness, float radius, float soft) {
    vec2 q = uv - 0.5;
    float sides = float(max(n, 3));
    float seg = 6.28318531 / sides;
    // Corner 0 points up; the side k spans the corners k and k + 1.
    float ang = atan(q.x, q.y);
    float k = floor(ang / seg);
    float mid = (k + 0.5) * seg;
    vec2 nrm = vec2(sin(mid), cos(mid));
    vec2 tng = vec2(nrm.y, -nrm.x);
    float apothem = radius * cos(seg * 0.5);
    float halfSide = radius * sin(seg * 0.5);
    float t = clamp(dot(q, tng) / max(halfSide, 1e-6), -1.0, 1.0);
    float apex = (1.0 - roundness) * apothem;
    float edge = apex + (apothem - apex) * t * t;
    float inside = edge - dot(q, nrm);
    return smoothstep(-0.5 * soft, 0.5 * soft, inside);
}

// The corner radius that keeps the whole shape and its edge ramp inside the square: a side bowed
// out reaches (1 - roundness) x the apothem, and beyond a corner the ramp (measured along the
// side's normal) stretches by 1 / cos(pi / n).
float irisShapeRadius(int n, float roundness, float soft) {
    float halfAngle = 3.14159265 / float(max(n, 3));
    float reach = max(1.0, (1.0 - roundness) * cos(halfAngle));
    return (0.5 - soft / cos(halfAngle)) / reach;
}

// The edge ramp of the shape: at least two texels of the shape texture, widened by blurSize.
float irisShapeSoftness(float blurSize, vec2 targetSize) {
    return max(2.0 / max(targetSize.x, 1.0), clamp(blurSize, 0.0, 1.0) * 0.25);
}

// A texel of the shape texture of size targetSize. Sides bent in (roundness >= 0) keep the
// corners at the square's margin; sides bowed out (bowedOut) shrink the polygon until the bulge
// fits.
vec4 irisShapeTexel(vec2 uv, int n, float roundness, float blurSize, vec2 targetSize, bool bowedOut) {
    float soft = irisShapeSoftness(blurSize, targetSize);
    float radius = irisShapeRadius(n, bowedOut ? roundness : 0.0, soft);
    float c = irisShapeCoverage(uv, n, roundness, radius, soft);
    return vec4(c);
}

// One ghost at uv of a target of size texSize, premultiplied on black: the shape texture placed at
// anchor (0..1 space of the layer, mapped into the effect zone), sized by scale2 x stretch (in
// units of the target's height), turned by rotation2 (held converted: pi/2 - degrees in radians),
// coloured by the element colour (spectrum over the ghost's radius for type 1), tinted, shifted
// in hue by `hue` cycles and weighted by 2^(2 brightness2) x opacity2 x brightness.
vec3 irisGhost(vec2 uv, vec2 texSize, sampler2D shape, vec4 anchor, float scale2, vec4 stretch, float rotation2,
               float opacity2, float brightness2, float brightness, float hue, vec3 tint, int type, vec4 color,
               float density, float phase, vec4 zone) {
    vec2 zoneSize = zone.zw - zone.xy;
    vec2 centre = zone.xy + anchor.xy * zoneSize;
    bool inZone = uv.x >= zone.x && uv.x <= zone.z && uv.y >= zone.y && uv.y <= zone.w;
    vec2 o = lensAspect(uv - centre, texSize);
    float turn = 1.57079633 - rotation2;
    float cs = cos(turn), sn = sin(turn);
    o = vec2(cs * o.x + sn * o.y, -sn * o.x + cs * o.y);
    vec2 extent = max(abs(scale2 * stretch.xy), vec2(1e-5));
    vec2 l = o / extent + 0.5;
    if (!inZone || l.x < 0.0 || l.x > 1.0 || l.y < 0.0 || l.y > 1.0) return vec3(0.0);
    float cover = texture(shape, l).r;
    vec3 c = lensElementColor(type, color, length(l - 0.5) * 2.0, density, phase) * tint;
    if (hue != 0.0) {
        vec3 hsv = orvikRgbToHsv(clamp(c, 0.0, 1.0));
        hsv.x = fract(hsv.x + hue);
        c = orvikHsvToRgb(hsv);
    }
    float gain = exp2(2.0 * brightness2) * max(opacity2, 0.0) * max(brightness, 0.0);
    return c * cover * gain;
}

// The accumulation on opaque black: the ghosts add up.
vec4 irisAddOnBlack(vec4 acc, vec3 ghost) {
    return vec4(acc.rgb + ghost, 1.0);
}

// The accumulation with straight alpha: the sum of the ghosts with their brightest channel as
// coverage, so that a blend with alpha lays them over a layer.
vec4 irisAddStraight(vec4 acc, vec3 ghost) {
    vec3 sum = clamp(acc.rgb * acc.a + ghost, 0.0, 1.0);
    float a = max(max(sum.r, sum.g), sum.b);
    return a > 0.0 ? vec4(sum / a, a) : vec4(0.0);
}

// The ghosts' texture coordinate of canvas point uv: uv mapped from the layer's zone of the
// canvas onto the whole texture; false outside the zone.
bool irisZoneUv(vec2 uv, vec4 zone, out vec2 zuv) {
    vec2 zoneSize = max(zone.zw - zone.xy, vec2(1e-5));
    zuv = (uv - zone.xy) / zoneSize;
    return !(zuv.x < 0.0 || zuv.x > 1.0 || zuv.y < 0.0 || zuv.y > 1.0);
}

// Ghosts g (straight alpha) over a texel of the layer: limited to the layer's coverage.
vec4 irisGhostsOnLayer(vec4 base, vec4 g) {
    float a = clamp(g.a * base.a, 0.0, 1.0);
    return a > 0.0 ? vec4(g.rgb, a) : vec4(0.0);
}

// The accumulated ghosts (straight alpha, drawn over the whole layer) mapped into the layer's zone
// of the canvas and limited to the layer's coverage.
vec4 irisOverLayer(vec2 uv, sampler2D layer, sampler2D ghosts, vec4 zone) {
    vec2 zuv;
    if (!irisZoneUv(uv, zone, zuv)) return vec4(0.0);
    return irisGhostsOnLayer(texture(layer, uv), texture(ghosts, zuv));
}

// A sum of ghosts added by the blender onto transparent black (premultiplied, held at white by
// the target) as straight alpha: its brightest channel is the coverage, as irisAddStraight keeps
// it.
vec4 irisStraightOfSum(vec3 sum) {
    vec3 s = clamp(sum, 0.0, 1.0);
    float a = max(max(s.r, s.g), s.b);
    return a > 0.0 ? vec4(s / a, a) : vec4(0.0);
}

// irisOverLayer for ghosts summed by the blender.
vec4 irisSummedOverLayer(vec2 uv, sampler2D layer, sampler2D ghosts, vec4 zone) {
    vec2 zuv;
    if (!irisZoneUv(uv, zone, zuv)) return vec4(0.0);
    return irisGhostsOnLayer(texture(layer, uv), irisStraightOfSum(texture(ghosts, zuv).rgb));
}
