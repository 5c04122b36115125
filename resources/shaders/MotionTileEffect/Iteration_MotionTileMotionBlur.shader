// Motion blur of a tiled layer drawn once per blur sample: each draw of the quad covers the whole
// target and adds the tiles of the sample in _MotionBlurTransformMatrixInv (blend one, one).
// The samples: the host placed by each blur matrix (one per sample; _MotionBlurSampleToTile takes
// a sample's placement into the tile space of the current one, _MotionBlurViewInverse undoes the
// camera), each copy of the tiles at _PerMotionBlurOpacity as premultiplied colour.
// The output is the premultiplied sum. Passes as in "MotionTileEffect/MotionTileRenderCore".
#property _MainTex texture black
#property _MotionTileMode int 1
#property _MotionTileClipRange vector 1 1 0 0
#property _MotionTileCenter vector 0.5 0.5 0 0
#property _MotionTileOffset float 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileSize vector 1 1 1 0
#property _MotionTileScale float 1
#property _MotionTileRotation float 0
#property _MotionTileGrid vector 21 21 0 0
#property _MotionTileQuadSize vector 1 1 0 0
#property _ClampMode int 1
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _IdentityMatrix matrix
#property _CameraPos vector 0 0 0 0
#property _InputTexSize vector 1 1 0 0
#property _SourceTexSize vector 1 1 0 0
#property _LayerSize vector 1 1 0 0
#property _CanvasSize vector 1 1 0 0
#property _ProjectSize vector 1 1 0 0
#property _NearPlane float 0.01
#property _FarPlane float 10000
#property _Mask3DSize vector 0 0 0 0
#property _Mask3DMode int 0
#property _ExtremeAngle int 1
#property _AntialiasingSize vector 0 0 0 0
#property _Skew float 0.0
#property _SkewABCTheta vector 1 1 1 1
#property _SkewT1T2T3T4 vector 1 0 0 0
#property _Size vector 0 0 0 0
#property _renderTranslate vector 0 0 0 0
#property _PerMotionBlurOpacity float 1
#property _MotionBlurFollowSamples int 0
#property _MotionBlurViewInverse matrix
#property _MotionBlurSampleToTile matrix
#property _MotionBlurTransformMatrix matrix
#property _MotionBlurTransformMatrixInv matrix
#keywords MOTIONTILE_SKEW
#keywords MOTIONTILE_PERSPECTIVE
#common
bool mtOdd(float i) { return mod(abs(i), 2.0) > 0.5; }
// The tile colour at tile-space point q (the host's local pixels for a final tile).
vec4 mtTileAt(vec2 q) {
    vec2 tile = max(_MotionTileQuadSize.xy, vec2(1e-4));
    vec2 spacing = tile * _MotionTileClipRange.xy;
    q -= (_MotionTileCenter.xy - 0.5) * tile;
    vec2 half_ = floor(_MotionTileGrid.yx * 0.5);  // (columns / 2, rows / 2)
    vec2 cell;
    vec2 shift = vec2(0.0);
    if (_MotionTileMode == 3) {
        cell = vec2(0.0);
    } else if (_MotionTileOffsetDirection == 0) {
        cell.y = floor(q.y / spacing.y + 0.5);
        if (mtOdd(cell.y)) shift.x = spacing.x * _MotionTileOffset;
        cell.x = floor((q.x - shift.x) / spacing.x + 0.5);
    } else if (_MotionTileOffsetDirection == 1) {
        cell.x = floor(q.x / spacing.x + 0.5);
        if (mtOdd(cell.x)) shift.y = spacing.y * _MotionTileOffset;
        cell.y = floor((q.y - shift.y) / spacing.y + 0.5);
    } else {
        cell = floor(q / spacing + 0.5);
    }
    if (any(greaterThan(abs(cell), half_))) return vec4(0.0);
    vec2 local = q - (cell * spacing + shift);
    if (_MotionTileMode == 2) {
        if (mtOdd(cell.y)) local.y = -local.y;
        if (mtOdd(cell.x)) local.x = -local.x;
    }
    float c = cos(-_MotionTileRotation), s = sin(-_MotionTileRotation);
    local = mat2(c, s, -s, c) * local / max(_MotionTileScale, 1e-6);
    vec2 uv = local / tile + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return vec4(0.0);
    return texture(_MainTex, uv);
}
// The host's shear undone at canvas point p (project pixels): the skew properties hold the
// precomputed shear of the final tile's host about its centre _renderTranslate (none otherwise).
vec2 mtUnskew(vec2 p) {
#ifndef MOTIONTILE_SKEW
    return p;
#else
    if (_Skew == 0.0 || _Size.x <= 0.0 || _Size.y <= 0.0) return p;
    float u = (p.x - _renderTranslate.x) / _Size.x + 0.5;
    float v = (p.y - _renderTranslate.y) / _Size.y + 0.5;
    float d = _SkewABCTheta.x * u + _SkewABCTheta.y * v + _SkewABCTheta.z;
    float l = sqrt(_SkewABCTheta.x * _SkewABCTheta.x + _SkewABCTheta.y * _SkewABCTheta.y);
    if (l <= 0.0) return p;
    float m = tan(abs(_Skew)) * abs(d / l);
    float ex = abs(sin(_SkewABCTheta.w) * m);
    float ey = abs(cos(_SkewABCTheta.w) * m);
    float sigma = (_Skew <= 0.0 ? 1.0 : -1.0) * (d <= 0.0 ? 1.0 : -1.0);
    vec2 e = vec2(sigma * ex, sigma * ey);
    vec2 dir = _SkewT1T2T3T4.x == 1.0 ? vec2(1.0, -1.0)
             : (_SkewT1T2T3T4.y == 1.0 ? vec2(1.0, 1.0) : (_SkewT1T2T3T4.z == 1.0 ? vec2(-1.0, 1.0) : vec2(-1.0, -1.0)));
    vec2 uv = vec2(u, v) + dir * e;
    return vec2((uv.x - 0.5) * _Size.x + _renderTranslate.x, (uv.y - 0.5) * _Size.y + _renderTranslate.y);
#endif
}
// The canvas point (pixels about the canvas centre) of a target texture coordinate, unsheared.
vec2 mtCanvasPx(vec2 uv) { return mtUnskew((uv - 0.5) * _CanvasSize.xy); }
// The point of the tile plane (z = 0 in the space inv maps into) seen at canvas point p: along the
// view ray from the camera at _CameraPos for a 3D host, straight along z for a 2D one. False
// when the plane is seen edge-on or lies behind the camera.
// The view ray through canvas point p: straight along z for a 2D host, from the camera at
// _CameraPos for a 3D one.
void mtViewRay(vec2 p, out vec4 origin, out vec4 dir) {
#ifdef MOTIONTILE_PERSPECTIVE
    origin = vec4(_CameraPos.xyz, 1.0);
    dir = vec4(vec3(p, 0.0) - _CameraPos.xyz, 0.0);
#else
    origin = vec4(p, 0.0, 1.0);
    dir = vec4(0.0, 0.0, 1.0, 0.0);
#endif
}
// Where the ray o4 + t d, given in the tile plane's space, meets the plane z = 0. False when it
// runs along the plane or, for a 3D host, the plane lies behind the camera.
bool mtRayHit(vec4 o4, vec3 d, out vec2 q) {
    vec3 o = o4.xyz / o4.w;
    q = vec2(0.0);
    if (abs(d.z) <= 1e-6 * length(d)) return false;
    float t = -o.z / d.z;
#ifdef MOTIONTILE_PERSPECTIVE
    if (t <= 0.0) return false;
#endif
    q = o.xy + t * d.xy;
    return true;
}
bool mtPlanePoint(mat4 inv, vec2 p, out vec2 q) {
    vec4 origin, dir;
    mtViewRay(p, origin, dir);
    return mtRayHit(inv * origin, (inv * dir).xyz, q);
}
// The tiles seen at canvas point p through the plane placed by the inverse matrix inv.
vec4 mtTileSeen(mat4 inv, vec2 p) {
    vec2 q;
    if (_ExtremeAngle == 0 || !mtPlanePoint(inv, p, q)) return vec4(0.0);
    return mtTileAt(q);
}
vec4 mtPremultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }
// The tiles of the blur sample with inverse matrix inv along the view ray (o, d), the camera
// already undone: the host placed by that sample instead of its current transform. The
// matrices apply to the two ray vectors, not to each other, so no matrix product runs per pixel.
vec4 mtSampleSeen(mat4 inv, vec4 o, vec4 d) {
    vec2 q;
    if (_ExtremeAngle == 0 || !mtRayHit(_MotionBlurSampleToTile * (inv * o), (_MotionBlurSampleToTile * (inv * d)).xyz, q))
        return vec4(0.0);
    return mtTileAt(q);
}
// The premultiplied tiles of one blur sample at this pixel (the current placement when the
// samples do not move this tile run).
vec4 mtOneSample(mat4 inv) {
    vec2 p = mtCanvasPx(v_uv);
    if (_MotionBlurFollowSamples == 0) return mtPremultiplied(mtTileSeen(_TransformMatrixInverse, p));
    vec4 o, d;
    mtViewRay(p, o, d);
    return mtPremultiplied(mtSampleSeen(inv, _MotionBlurViewInverse * o, _MotionBlurViewInverse * d));
}
#pass 0 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
#pass 1 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
#pass 2 blend=add
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(float(gl_InstanceID), 0.0, 0.0);
    v_worldPos = vec3(a_uv, 0.0);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() {
    fragColor = mtOneSample(_MotionBlurTransformMatrixInv) * _PerMotionBlurOpacity;
}
