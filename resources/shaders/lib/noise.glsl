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
