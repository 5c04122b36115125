// Premultiplied and straight alpha, and source-over compositing of straight colours.

vec4 orvikPremultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }
// Straight colour of a premultiplied one (clamped to [0, 1]); transparent black at alpha 0.
vec4 orvikUnpremultiply(vec4 c) { return c.a > 0.0 ? vec4(clamp(c.rgb / c.a, 0.0, 1.0), c.a) : vec4(0.0); }

// Source-over of straight colours: s at coverage as over b at coverage ab, straight result:
//     ao = as + ab (1 - as);  co = (as s + (1 - as) ab b) / ao
vec4 orvikSourceOver(vec3 s, float as, vec3 b, float ab) {
    vec3 co = as * s + (1.0 - as) * ab * b;
    float ao = as + ab * (1.0 - as);
    return ao > 0.0 ? vec4(clamp(co / ao, 0.0, 1.0), ao) : vec4(0.0);
}
// The source colour a blend mode composites: s where the backdrop is transparent, the blend
// result B(b, s) (clamped) where it covers: s' = (1 - ab) s + ab B.
vec3 orvikBlendedSource(vec3 s, vec3 blended, float ab) { return (1.0 - ab) * s + ab * clamp(blended, 0.0, 1.0); }
// A blend mode's composite: the blended source s' at coverage as source-over b at coverage ab.
vec4 orvikBlendOver(vec3 b, float ab, vec3 s, float as, vec3 blended) {
    return orvikSourceOver(orvikBlendedSource(s, blended, ab), as, b, ab);
}
// The Add mode: the sum of the premultiplied colours and of the alphas, each clamped to 1
// (premultiplied result).
vec4 orvikAddPremultiplied(vec3 s, float as, vec3 b, float ab) { return vec4(min(s * as + b * ab, 1.0), min(as + ab, 1.0)); }

// A premultiplied sum of `samples` copies (each weighted 1 / samples) as straight colour: where
// the coverage is below half the smallest step one 8-bit sample adds, the pixel is transparent
// with the colour `below`, so filtering at the sum's edge fades into that colour, not into black.
vec4 orvikFinishAccumulation(vec4 sum, vec3 below, float samples) {
    float threshold = 0.5 / (255.0 * max(samples, 1.0));
    if (sum.a <= threshold) return vec4(below, 0.0);
    return vec4(clamp(sum.rgb / sum.a, 0.0, 1.0), clamp(sum.a, 0.0, 1.0));
}
