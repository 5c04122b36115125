// Displacement by a map: the output pixel at uv shows the picture at uv + d, d the offset in UV
// units worked out from the map's value at uv. A map value v (0..1) becomes the signed amount
// 2v - 1: 0.5 keeps the pixel, 1 reads one full strength ahead (+x right, +y up in texture
// space), 0 one full strength back.
#include "lib/sampling.glsl"

// Tiling of the picture where a displaced read falls outside it.
const int ORVIK_TILE_STRETCH = 0;  // the edge pixels are repeated outwards (clamped read)
const int ORVIK_TILE_REPEAT = 1;   // the picture repeats: column W + k reads column k
const int ORVIK_TILE_MIRROR = 2;   // the picture is mirrored at its edges: column W + k reads W - 1 - k
const int ORVIK_TILE_NONE = 3;     // transparent outside

// The signed amounts (horizontal, vertical) of a map colour by channel mode: 0 R for both axes,
// 1 G for both, 2 B for both, 3 R horizontal and G vertical.
vec2 orvikDisplaceAmount(vec4 m, int mode) {
    vec2 v = mode == 0 ? m.rr : (mode == 1 ? m.gg : (mode == 2 ? m.bb : m.rg));
    return v * 2.0 - 1.0;
}

// The amounts of a single-channel (R8) map: its one channel for both axes.
vec2 orvikDisplaceAmountSingle(vec4 m) { return vec2(m.r * 2.0 - 1.0); }

// uv brought into 0..1 by the tiling (ORVIK_TILE_NONE and STRETCH clamp).
vec2 orvikDisplaceTile(vec2 uv, int tiling) {
    if (tiling == ORVIK_TILE_REPEAT) return fract(uv);
    if (tiling == ORVIK_TILE_MIRROR) {
        vec2 t = mod(uv, 2.0);
        return mix(t, 2.0 - t, step(1.0, t));
    }
    return clamp(uv, 0.0, 1.0);
}

// The picture at uv under the tiling.
vec4 orvikDisplaceRead(sampler2D tex, vec2 uv, int tiling) {
    if (tiling == ORVIK_TILE_NONE) return orvikSampleInside(tex, uv);
    return texture(tex, orvikDisplaceTile(uv, tiling));
}

// The tilings of the three-item lists ("镜像" 0, "正常"/"平铺" 1, "无拼贴" 2) in the numbering above.
int orvikDisplaceTilingOf3(int style) {
    return style == 0 ? ORVIK_TILE_MIRROR : (style == 1 ? ORVIK_TILE_REPEAT : ORVIK_TILE_NONE);
}
// The four-item list ("拉伸" 0, "正常" 1, "镜像" 2, "无拼贴" 3) is the numbering above; values
// outside it count as "无拼贴".
int orvikDisplaceTilingOf4(int style) { return (style >= 0 && style <= 3) ? style : ORVIK_TILE_NONE; }

// The strength-scaled offset of the 0..1 displacement maps, in UV units: (R - 0.5, G - 0.5) x 0.5
// x strength, so strength 1 moves at most a quarter of the picture each way (what a canvas grown
// by 1 + 0.5 x strength holds).
vec2 orvikDisplaceMapOffset(vec4 m, float strength) { return (m.rg - 0.5) * 0.5 * strength; }

// A point or offset turned by a rotation (cos t, sin t, ...) in pixels of a target of `size`
// (so the turn is round on a non-square target), a point about `center` (UV).
vec2 orvikDisplaceTurn(vec2 d, vec4 rotation, vec2 size) {
    vec2 q = d * size;
    return vec2(rotation.x * q.x - rotation.y * q.y, rotation.y * q.x + rotation.x * q.y) / size;
}
vec2 orvikDisplaceTurnAbout(vec2 uv, vec2 center, vec4 rotation, vec2 size) {
    return center + orvikDisplaceTurn(uv - center, rotation, size);
}

// The 0..1 map laid over the layer's zone on the canvas: the fragment at uv is taken into the
// layer's frame (turned about `center` by `revert` on a vector layer), the map is read at its
// place in the zone (x0, y0, x1, y1) (the map's edge pixels repeated outside the zone), and the
// offset of orvikDisplaceMapOffset, in units of the zone, is turned back by `apply`: the result
// is the offset in UV units of the canvas.
vec2 orvikDisplaceZoneOffset(sampler2D map, vec2 uv, float strength, vec4 center, vec4 revert, vec4 apply, vec4 zone,
                             bool vectorLayer, vec2 size) {
    vec2 p = vectorLayer ? orvikDisplaceTurnAbout(uv, center.xy, revert, size) : uv;
    vec2 extent = zone.zw - zone.xy;
    vec2 m = clamp((p - zone.xy) / max(extent, vec2(1e-6)), 0.0, 1.0);  // an empty zone: its corner
    vec2 d = orvikDisplaceMapOffset(texture(map, m), strength) * extent;
    return vectorLayer ? orvikDisplaceTurn(d, apply, size) : d;
}
