// Hashes and noise.

// A hash in [0, 1) of the integer pixel position (exact integer arithmetic), e.g. of
// gl_FragCoord.xy: the same pixel gives the same value on every draw.
float orvikPixelHash(vec2 fragCoord) {
    uint h = uint(fragCoord.x) * 73856093u ^ uint(fragCoord.y) * 19349663u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}

// A hash in [0, 1) of a point or of a point in 3D (the fract-dot form): neighbouring inputs give
// unrelated values, so it seeds per cell, block or index (the same input gives the same value).
float orvikHash12(vec2 p) {
    vec3 q = fract(p.xyx * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float orvikHash13(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}
