// Draws the layer image _InputTex through its clip transform into a canvas of _Size.xy pixels.
// Output pixels are centred canvas coordinates (x right, y up); each is unprojected along the ray
// from the camera (0, 0, _CameraPos.z) (parallel rays when it is 0) through the inverse layer
// matrix onto the layer plane, the skew (_Skew degrees along the axis _SkewAxis) is undone, and
// the layer is sampled (transparent outside it). Pass 0: one transformed draw with
// _TransformMatrixInverse; 1: with motion tiling; 2: the mean over the first _Iterations matrices
// of _TransformMatrixInverse150 (motion blur); 3: both. _TransformMatrix, _TransformMatrix150,
// _OrgTexSize and _Amount are bound by the effect with the transform record; the passes need only
// the inverse matrices.
#property _InputTex texture black
#property _Size vector 1 1 0 0
#property _InputTexSize vector 1 1 0 0
#property _OrgTexSize vector 1 1 0 0
#property _CameraPos vector 0 0 0 0
#property _Amount float 0.0
#property _Skew float 0.0
#property _SkewAxis float 0.0
#property _MotionTileMode int 0
#property _MotionTileOffset vector 0 0 0 0
#property _MotionTileOffsetDirection vector 0 0 0 0
#property _MotionTileClipRange vector -1000 -1000 1000 1000
#property _MotionTileClipRangeCenter vector 0 0 0 0
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _TransformMatrix150 matrix[150]
#property _TransformMatrixInverse150 matrix[150]
#property _Iterations int 1
#common
// Unprojects the centred canvas point p along the camera ray through the inverse layer matrix onto
// the layer plane z = 0 and returns the layer uv (layer pixels span _InputTexSize.xy).
vec2 etLayerUv(mat4 inverseMatrix, vec2 p) {
    vec4 a = inverseMatrix * vec4(p, 0.0, 1.0);
    vec4 b = _CameraPos.z != 0.0 ? inverseMatrix * vec4(0.0, 0.0, _CameraPos.z, 1.0) : inverseMatrix * vec4(p, 1.0, 1.0);
    vec3 pa = a.xyz / a.w;
    vec3 pb = b.xyz / b.w;
    vec3 dir = pa - pb;
    float t = abs(dir.z) > 1e-6 ? -pb.z / dir.z : 1.0;
    vec2 local = (pb + t * dir).xy;
    if (_Skew != 0.0) {
        // undo the shear along the skew axis (degrees) about the layer centre
        float phi = radians(_SkewAxis - 90.0);
        vec2 axis = vec2(cos(phi), sin(phi));
        vec2 nrm = vec2(-axis.y, axis.x);
        local -= axis * (tan(radians(_Skew)) * dot(local, nrm));
    }
    return local / max(_InputTexSize.xy, vec2(1.0)) + 0.5;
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
#pass 0 name=Single blend=off
void main() { fragColor = etPlainSample(etLayerUv(_TransformMatrixInverse, (v_uv - 0.5) * _Size.xy)); }
#pass 1 name=MotionTile blend=off
void main() { fragColor = etTileSample(etLayerUv(_TransformMatrixInverse, (v_uv - 0.5) * _Size.xy)); }
#pass 2 name=Blur blend=off
void main() {
    int n = clamp(_Iterations, 1, 150);
    vec2 p = (v_uv - 0.5) * _Size.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += etPlainSample(etLayerUv(_TransformMatrixInverse150[i], p));
    fragColor = sum / float(n);
}
#pass 3 name=MotionTileBlur blend=off
void main() {
    int n = clamp(_Iterations, 1, 150);
    vec2 p = (v_uv - 0.5) * _Size.xy;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < n; ++i) sum += etTileSample(etLayerUv(_TransformMatrixInverse150[i], p));
    fragColor = sum / float(n);
}
