// The drop field of cat1_distort/stylise/1_50_rainDrops/. The picture is cut into square cells
// (9 / scale of them over its height, x scaled by the width-to-height ratio, shifted by the
// offset); a cell holds a drop when its hash is below the rain amount. A drop slides down its cell
// over a period set by its own hash and the time (speed x frame, plus the phase), fading in at the
// top and out at the bottom. Two such fields, the second finer and shifted, are laid over each
// other; where drops overlap the stronger one wins.
//
// orvikRainDrops returns (refraction offset x, y in units of the picture height, coverage 0..1,
// rim 0..1 at the drop's edge).
#include "lib/noise.glsl"

vec4 orvikRainDropLayer(vec2 q, float cellsPerHeight, float time, float amount, float salt) {
    vec2 cell = floor(q);
    vec2 f = fract(q);
    float h1 = orvikHash12(cell + salt);
    if (h1 >= amount) return vec4(0.0);
    float h2 = orvikHash12(cell + salt + 17.31);
    float h3 = orvikHash12(cell + salt + 41.77);
    float fall = fract(h2 + time * (0.3 + 0.7 * h3));
    float fade = smoothstep(0.0, 0.12, fall) * (1.0 - smoothstep(0.88, 1.0, fall));
    vec2 centre = vec2(0.3 + 0.4 * h2, 0.78 - 0.56 * fall);
    float radius = 0.12 + 0.1 * h3;
    vec2 d = f - centre;
    float r = length(d);
    float cover = (1.0 - smoothstep(radius * 0.75, radius, r)) * fade;
    float rim = smoothstep(radius * 0.45, radius * 0.9, r) * cover;
    // A drop acts as a small lens turned upside down: it shows the picture from the other side
    // of its centre.
    vec2 offset = -d * 1.6 / cellsPerHeight * cover;
    return vec4(offset, cover, rim);
}

vec4 orvikRainDrops(vec2 uv, float ratioWtoH, float time, float phase, vec2 position, float scale, float amount) {
    float cellsPerHeight = 9.0 / max(scale, 0.01);
    vec2 p = vec2((uv.x - 0.5 - position.x) * ratioWtoH, uv.y - 0.5 + position.y);
    float t = time * 0.02 + phase;
    vec4 a = orvikRainDropLayer(p * cellsPerHeight, cellsPerHeight, t, amount, 0.0);
    float fine = cellsPerHeight * 1.7;
    vec4 b = orvikRainDropLayer(p * fine + 0.5, fine, t * 1.3, amount, 113.0);
    return b.z > a.z ? b : a;
}

// The drop layer as a colour: the offset (x 2, around 0.5) in red and green, the coverage in blue,
// the rim in alpha.
vec4 orvikRainEncode(vec4 drop) { return vec4(clamp(drop.xy * 2.0 + 0.5, 0.0, 1.0), drop.z, drop.w); }
vec4 orvikRainDecode(vec4 c) { return vec4((c.xy - 0.5) * 0.5, c.z, c.w); }

// The picture seen through a drop: read at the refraction offset (x converted from units of the
// height into texture units).
vec4 orvikRainRefract(sampler2D tex, vec2 uv, vec4 drop, float ratioWtoH) {
    return texture(tex, uv + vec2(drop.x / ratioWtoH, drop.y));
}
