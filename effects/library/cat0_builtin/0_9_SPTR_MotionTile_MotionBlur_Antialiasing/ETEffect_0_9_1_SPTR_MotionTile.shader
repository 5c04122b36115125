// Motion tile of a layer image: _TransformMatrix (the motion-tile scale matrix) maps layer pixels
// (centred, _InputTexSize.xy of them) to centred canvas pixels of a _Size.xy canvas; each output
// pixel is mapped back through its inverse and the layer is sampled with motion tiling (mode 0:
// transparent outside the layer).
#property _InputTex texture black
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#property _TransformMatrix matrix
#property _MotionTileMode int 0
#property _MotionTileOffset vector 0 0 0 0
#property _MotionTileOffsetDirection vector 0 0 0 0
#property _MotionTileClipRange vector -1000 -1000 1000 1000
#property _MotionTileClipRangeCenter vector 0 0 0 0
#common
vec2 etLayerUv(vec2 p) {
    vec4 q = inverse(_TransformMatrix) * vec4(p, 0.0, 1.0);
    return (q.xy / q.w) / max(_InputTexSize.xy, vec2(1.0)) + 0.5;
}
// Motion tile: outside the layer the image repeats (mode 1) or repeats mirrored (mode 2), every
// other row (direction 0) or column (direction 1) shifted by _MotionTileOffset.x of a tile, within
// the tile range _MotionTileClipRange (min x, min y, max x, max y in layer uv units) placed about
// _MotionTileClipRangeCenter.xy; outside that range the output is transparent.
vec4 etTileSample(vec2 uv) {
    vec2 r = uv - _MotionTileClipRangeCenter.xy;
    if (_MotionTileMode != 0 && (any(lessThan(r, _MotionTileClipRange.xy)) || any(greaterThan(r, _MotionTileClipRange.zw))))
        return vec4(0.0);
    if (_MotionTileMode == 0) {
        bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
        return inside ? texture(_InputTex, uv) : vec4(0.0);
    }
    if (_MotionTileOffsetDirection.x < 0.5) uv.x += mod(floor(uv.y), 2.0) * _MotionTileOffset.x;
    else uv.y += mod(floor(uv.x), 2.0) * _MotionTileOffset.x;
    vec2 cell = floor(uv);
    vec2 f = uv - cell;
    if (_MotionTileMode == 2) f = mix(f, 1.0 - f, mod(cell, 2.0));
    return texture(_InputTex, f);
}
vec4 etPlainSample(vec2 uv) {
    bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    return inside ? texture(_InputTex, uv) : vec4(0.0);
}
#pass 0 blend=off
void main() { fragColor = etTileSample(etLayerUv((v_uv - 0.5) * _Size.xy)); }
