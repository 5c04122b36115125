// A ring of rays around a point, shared by the chroma hoop and the aperture ring.
//
// Distances are in the aspect-corrected units of lensAspect (lensLight.glsl): one unit is the
// target's height on both axes.

// A repeatable pseudo-random number in 0..1 for ray n of the pattern chosen by seed.
float lensRayHash(float n, float seed) {
    return fract(sin(n * 12.9898 + seed * 78.233 + 0.5) * 43758.5453);
}

// p divided per axis by the stretch (x, y), each guarded away from 0.
vec2 lensStretchSpace(vec2 p, vec4 stretch) {
    return p / max(abs(stretch.xy), vec2(1e-4));
}

// A linear ramp from 1 (|x| <= edge - soft) to 0 (|x| >= edge + soft).
float lensSoftInside(float x, float edge, float soft) {
    return clamp((edge + soft - abs(x)) / (2.0 * soft), 0.0, 1.0);
}

// The rays at p, the offset from the ring centre (already turned and stretched), for a ring of
// the given radius:
//   amount       the number of rays around the ring;
//   width        each ray's length along the radius, as a share of the radius;
//   seed         which random pattern;
//   randomWidth  how much each ray's length and thickness vary at random (0: all alike);
//   blur         softness of the ray edges (0 sharp, 1 fully soft);
//   turn         turn of the whole pattern, in full turns;
//   px           one pixel in the units of p (the least softness, against aliasing).
// Returns (coverage 0..1, position across the ray 0 inner end .. 1 outer end, position around
// the ring 0..1). A radius of 0 gives no rays.
vec3 lensRayRing(vec2 p, float radius, float amount, float width, float seed, float randomWidth, float blur,
                 float turn, float px) {
    if (radius <= 0.0) return vec3(0.0);
    float n = max(floor(amount), 1.0);
    float r = length(p);
    float around = fract(atan(p.y, p.x) / 6.2831853 + 0.5 + turn);
    float cellPos = around * n;
    float cell = mod(floor(cellPos), n);
    float across = fract(cellPos) - 0.5;
    float h1 = lensRayHash(cell, seed);
    float h2 = lensRayHash(cell + 101.0, seed);

    float rnd = clamp(randomWidth, 0.0, 1.0);
    float b = clamp(blur, 0.0, 1.0);
    float len = max(clamp(width, 0.0, 1.0) * radius * (1.0 - 0.9 * rnd * h1), px);
    float d = r - radius;
    float radialSoft = b * len * 0.5 + px;
    float radial = lensSoftInside(d, 0.5 * len, radialSoft);
    // Brightest on the ring itself, fading toward the two ends of the ray.
    radial *= 1.0 - 0.6 * clamp(abs(d) / (0.5 * len + radialSoft), 0.0, 1.0);

    // Thickness: a share of the sector each ray owns, thinner at random with the detail.
    float arc = 6.2831853 * max(r, px) / n;
    float halfThick = 0.22 * arc * (1.0 - 0.8 * rnd * h2);
    float angularSoft = px + b * halfThick;
    float angular = lensSoftInside(across * arc, halfThick, angularSoft);

    // A faint band along the ring joins the rays.
    float bandWidth = max(0.25 * len, px);
    float band = 0.2 * exp(-(d * d) / (bandWidth * bandWidth));

    float coverage = max(radial * angular, band);
    return vec3(coverage, clamp(d / len + 0.5, 0.0, 1.0), around);
}
