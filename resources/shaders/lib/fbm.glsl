// Smooth value noise and its fractal sum.

// A hash in [0, 1) of a lattice point (integer coordinates as floats).
float orvikLatticeHash(vec3 p) {
    uvec3 q = uvec3(ivec3(floor(p)) + ivec3(32768));
    uint h = q.x * 73856093u ^ q.y * 19349663u ^ q.z * 83492791u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}

// Value noise in [0, 1]: the lattice hashes blended with a smoothstep in each axis.
float orvikValueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = p - i;
    vec3 u = f * f * (3.0 - 2.0 * f);
    float a = mix(orvikLatticeHash(i), orvikLatticeHash(i + vec3(1, 0, 0)), u.x);
    float b = mix(orvikLatticeHash(i + vec3(0, 1, 0)), orvikLatticeHash(i + vec3(1, 1, 0)), u.x);
    float c = mix(orvikLatticeHash(i + vec3(0, 0, 1)), orvikLatticeHash(i + vec3(1, 0, 1)), u.x);
    float d = mix(orvikLatticeHash(i + vec3(0, 1, 1)), orvikLatticeHash(i + vec3(1, 1, 1)), u.x);
    return mix(mix(a, b, u.y), mix(c, d, u.y), u.z);
}

// The sum of `octaves` (1 to 9) value-noise octaves, each of double frequency and half weight,
// normalised to [0, 1].
float orvikFbm(vec3 p, int octaves) {
    float sum = 0.0, weight = 0.5, total = 0.0;
    for (int k = 0; k < 9; ++k) {
        if (k >= octaves) break;
        sum += weight * orvikValueNoise(p);
        total += weight;
        p = p * 2.0 + vec3(17.13, 5.71, 3.37);
        weight *= 0.5;
    }
    return sum / total;
}
