// Sampling helpers: texture reads that are transparent outside the image, the effect-chain
// input orientation, the camera unprojection onto a layer plane and the repeating tile read.

bool orvikInsideUnit(vec2 uv) { return all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0))); }
// tex at uv inside [0, 1]^2, transparent black outside.
vec4 orvikSampleInside(sampler2D tex, vec2 uv) { return orvikInsideUnit(uv) ? texture(tex, uv) : vec4(0.0); }

// Sampling position of the output point uv of an image rotated counter-clockwise by `degrees`
// about its centre, then mirrored (left-right, top-bottom) as the flips ask.
vec2 orvikRotateFlipUv(vec2 uv, float degrees, bool flipH, bool flipV) {
    float r = radians(degrees);
    vec2 p = uv - 0.5;
    vec2 q = vec2(cos(r) * p.x + sin(r) * p.y, -sin(r) * p.x + cos(r) * p.y);
    if (flipH) q.x = -q.x;
    if (flipV) q.y = -q.y;
    return q + 0.5;
}

// The point of the layer plane z = 0 (layer space, through the inverse layer matrix) seen at the
// centred canvas point p: along the ray from the camera (0, 0, cameraZ), or along z when
// cameraZ is 0.
vec2 orvikUnprojectToPlane(mat4 inverseMatrix, vec2 p, float cameraZ) {
    vec4 a = inverseMatrix * vec4(p, 0.0, 1.0);
    vec4 b = cameraZ != 0.0 ? inverseMatrix * vec4(0.0, 0.0, cameraZ, 1.0) : inverseMatrix * vec4(p, 1.0, 1.0);
    vec3 pa = a.xyz / a.w;
    vec3 pb = b.xyz / b.w;
    vec3 dir = pa - pb;
    float t = abs(dir.z) > 1e-6 ? -pb.z / dir.z : 1.0;
    return (pb + t * dir).xy;
}

// Repeating read of tex at uv (layer uv units) for the motion tile of a layer image: mode 0 reads
// the image alone (transparent outside it); mode 1 repeats it, mode 2 repeats it mirrored, every
// other row (direction < 0.5) or column shifted by `offset` of a tile, within the tile range
// clipRange (min x, min y, max x, max y) placed about clipCenter; outside that range the read is
// transparent.
vec4 orvikTileRepeatSample(sampler2D tex, vec2 uv, int mode, float offset, float direction, vec4 clipRange, vec2 clipCenter) {
    vec2 r = uv - clipCenter;
    if (mode != 0 && (any(lessThan(r, clipRange.xy)) || any(greaterThan(r, clipRange.zw)))) return vec4(0.0);
    if (mode == 0) return orvikSampleInside(tex, uv);
    if (direction < 0.5) uv.x += mod(floor(uv.y), 2.0) * offset;
    else uv.y += mod(floor(uv.x), 2.0) * offset;
    vec2 cell = floor(uv);
    vec2 f = uv - cell;
    if (mode == 2) f = mix(f, 1.0 - f, mod(cell, 2.0));
    return texture(tex, f);
}
