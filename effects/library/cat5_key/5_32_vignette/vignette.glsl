// The amount-driven vignette of 5_32_0 and 5_32_1. Coordinates: p = (uv - 0.5) * 2, the picture's
// edges at -1 and 1; size = the target's width and height; a distance is 1 at the corners of the
// unrounded shape.

// Non-negative roundness k (0..1): an ellipse of the picture's shape at 0, a circle in pixels at 1
// (p scaled by mix(1, size / min side, k)); distance |q| / sqrt(2).
float orvikVignetteEllipseDistance(vec2 uv, vec2 size, float k) {
    vec2 toPixels = size / max(min(size.x, size.y), 1.0);
    vec2 q = (uv - 0.5) * 2.0 * mix(vec2(1.0), toPixels, clamp(k, 0.0, 1.0));
    return length(q) * 0.70710678;
}

// Negative roundness, s = its size (0..1): a superellipse of exponent n = 2 / max(1 - s, 1/32),
// growing from the ellipse toward the picture's rectangle; |p| is first scaled by
// mix(1, size / min side, pixelShare) (0: the picture's shape). Distance ((qx^n + qy^n) / 2)^(1/n).
float orvikVignetteSuperellipseDistance(vec2 uv, vec2 size, float s, float pixelShare) {
    vec2 toPixels = size / max(min(size.x, size.y), 1.0);
    vec2 q = abs(uv - 0.5) * 2.0 * mix(vec2(1.0), toPixels, clamp(pixelShare, 0.0, 1.0));
    float n = 2.0 / max(1.0 - clamp(s, 0.0, 1.0), 1.0 / 32.0);
    return pow(0.5 * (pow(q.x, n) + pow(q.y, n)), 1.0 / n);
}

// The share t = smoothstep(m, m + f, distance), m = clamp(midPoint / 100, 0, 1) and
// f = max(feather / 100, 1e-4); the colour scaled by 2^(amount * t), clamped; the alpha kept.
vec4 orvikVignetteApply(vec4 src, float dist, float amount, float midPoint, float feather) {
    float m = clamp(midPoint / 100.0, 0.0, 1.0);
    float f = max(feather / 100.0, 1e-4);
    float t = smoothstep(m, m + f, dist);
    return vec4(clamp(src.rgb * exp2(amount * t), 0.0, 1.0), src.a);
}
