// The block dissolves of cat5_key/5_23_blockDissolve/. The target is cut into blocks of
// max(_Size x min(w, h) / 1080, 1) pixels, stretched by stretch.xy (each at least 0.01), on a grid
// anchored at the target's centre moved by offset.xy (fractions of the target's size). Each block
// draws one random value r in [0, 1) (a hash of the block and the seed, or a texel of a noise
// picture). A block stays while r >= strength, so strength 0 keeps every block and 1 removes every
// block, and the blocks removed at a strength stay removed at every higher one. With a fade f > 0 a
// block fades out while the strength crosses an interval: its kept share is
// clamp((r + f - strength (1 + f)) / f, 0, 1), which is still 1 everywhere at strength 0 and 0
// everywhere at strength 1.

ivec2 orvikBlockCell(vec2 pixel, vec2 targetSize, float size, vec4 stretch, vec4 offset) {
    float unit = max(size * min(targetSize.x, targetSize.y) / 1080.0, 1.0);
    vec2 block = unit * max(stretch.xy, vec2(0.01));
    vec2 anchor = targetSize * (0.5 + offset.xy);
    return ivec2(floor((pixel - anchor) / block));
}

// A hash in [0, 1) of the block and the seed (exact integer arithmetic).
float orvikBlockHashRandom(ivec2 cell, float seed) {
    uint h = uint(cell.x) * 73856093u ^ uint(cell.y) * 19349663u ^ floatBitsToUint(seed) * 83492791u;
    h ^= h >> 16u;
    h *= 0x7feb352du;
    h ^= h >> 15u;
    h *= 0x846ca68bu;
    h ^= h >> 16u;
    return float(h >> 8u) / 16777216.0;
}

// The red channel of the noise picture's texel of the block, the picture repeated over the grid and
// shifted by the seed (51 and 37 texels per seed unit); 255 / 256 at most, so still below 1.
float orvikBlockNoiseRandom(sampler2D noise, ivec2 cell, float seed) {
    ivec2 size = max(textureSize(noise, 0), ivec2(1));
    ivec2 p = cell + ivec2(floor(seed * vec2(51.0, 37.0)));
    p -= size * ivec2(floor(vec2(p) / vec2(size)));  // a floored modulo (% is undefined for negatives)
    return texelFetch(noise, p, 0).r * (255.0 / 256.0);
}

float orvikBlockKeep(float r, float strength, float fade) {
    if (fade <= 0.0) return r >= strength ? 1.0 : 0.0;
    return clamp((r + fade - strength * (1.0 + fade)) / fade, 0.0, 1.0);
}

// The matte of a block: 1 while any share of it is kept, else 0.
float orvikBlockMatte(float r, float strength, float fade) { return orvikBlockKeep(r, strength, fade) > 0.0 ? 1.0 : 0.0; }

// The picture dissolved by the feathered matte m: its alpha times m, and with the fade also times
// the kept share of the pixel's own block where that block is (partly) kept.
vec4 orvikBlockDissolve(vec4 c, float m) { return vec4(c.rgb, c.a * m); }
vec4 orvikBlockDissolveFaded(vec4 c, float m, float r, float strength, float fade) {
    float k = orvikBlockKeep(r, strength, fade);
    return vec4(c.rgb, c.a * m * (k > 0.0 ? k : 1.0));
}
