// Motion-tile plane: every output pixel of the canvas (_CanvasSize, centred) is traced onto the
// plane that _TransformMatrix places, along z for a 2D host or along the view ray from the
// camera at _CameraPos for a 3D one (keyword MOTIONTILE_PERSPECTIVE), and the hit is taken into
// tile space by _TransformMatrixInverse; with keyword MOTIONTILE_SKEW the host's shear is undone
// first, per pixel. An edge-on plane (_ExtremeAngle 0) shows nothing. In tile space tiles of
// _MotionTileQuadSize repeat on a centred grid of _MotionTileGrid (rows, columns) cells with
// centres _MotionTileClipRange.xy tiles apart.
// Every odd row (direction 0) or odd column (direction 1) is shifted by _MotionTileOffset of the
// spacing; mode 2 mirrors odd rows in y and odd columns in x; mode 3 draws only the centre tile.
// Every tile is rotated by _MotionTileRotation (radians) and scaled by _MotionTileScale about its
// centre. Outside the tiles the output is transparent.
// Passes: 0 first run of an image layer, 1 first run of a text or vector layer, 2 later runs.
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
// The plane point seen at canvas point p in homogeneous form, (o.xy d.z - o.z d.xy, d.z) for the
// ray o + t d in plane space: affine in p (o or d is constant), so the vertex stage computes it
// at the corners and it interpolates exactly over the target.
vec3 mtPlaneHomogeneous(mat4 inv, vec2 p) {
    vec4 origin, dir;
    mtViewRay(p, origin, dir);
    vec4 o4 = inv * origin;
    vec3 o = o4.xyz / o4.w;
    vec3 d = (inv * dir).xyz;
    return vec3(o.xy * d.z - o.z * d.xy, d.z);
}
vec4 mtDraw() {
#ifdef MOTIONTILE_SKEW
    // A shear is not affine across its axis: traced per pixel.
    return mtTileSeen(_TransformMatrixInverse, mtCanvasPx(v_uv));
#else
    vec3 h = v_worldPos;
    if (_ExtremeAngle == 0 || h.z == 0.0) return vec4(0.0);
#ifdef MOTIONTILE_PERSPECTIVE
    // The hit lies in front of the camera: t = -o.z / d.z > 0.
    vec4 o4 = _TransformMatrixInverse * vec4(_CameraPos.xyz, 1.0);
    if (-(o4.z / o4.w) / h.z <= 0.0) return vec4(0.0);
#endif
    return mtTileAt(h.xy / h.z);
#endif
}
#pass 0 blend=off
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(0.0);
    v_worldPos = mtPlaneHomogeneous(_TransformMatrixInverse, (a_uv - 0.5) * _CanvasSize.xy);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() { fragColor = mtDraw(); }
#pass 1 blend=off
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(0.0);
    v_worldPos = mtPlaneHomogeneous(_TransformMatrixInverse, (a_uv - 0.5) * _CanvasSize.xy);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() { fragColor = mtDraw(); }
#pass 2 blend=off
#vertex
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_normal = vec3(0.0);
    v_worldPos = mtPlaneHomogeneous(_TransformMatrixInverse, (a_uv - 0.5) * _CanvasSize.xy);
    gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0);
}
#fragment
void main() { fragColor = mtDraw(); }
