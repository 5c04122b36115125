// The motion-tile plane shared by the MotionTileEffect shaders: the tile grid in tile space, the
// host's shear, the view ray and its hit on the tile plane. Expects the including file to
// declare the motion-tile properties of "MotionTileEffect/MotionTileRenderCore" (_MainTex,
// _MotionTile*, _CanvasSize, _CameraPos, _LayerSize, _ProjectSize, _ExtremeAngle and the skew
// properties) and its keywords
// MOTIONTILE_SKEW and MOTIONTILE_PERSPECTIVE.
#include "lib/sampling.glsl"
#include "lib/skew.glsl"

bool mtOdd(float i) { return mod(abs(i), 2.0) > 0.5; }
// Set by the pass of the first tile run of a text or vector-shape host (pass 1): such a host hands
// over its content drawn at its own size in the middle of a full-frame picture, so one tile shows
// the host's box of it (_LayerSize of _ProjectSize); any other input is one tile as a whole.
bool mtHostPicture = false;
vec2 mtSourceUV(vec2 uv) {
    return mtHostPicture ? 0.5 + (uv - 0.5) * _LayerSize.xy / max(_ProjectSize.xy, vec2(1.0)) : uv;
}
// The input at tile coordinate uv (0..1 over one tile); nothing outside the tile.
vec4 mtSampleTile(vec2 uv) { return orvikInsideUnit(uv) ? texture(_MainTex, mtSourceUV(uv)) : vec4(0.0); }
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
    return mtSampleTile(uv);
}
// The host's shear undone at canvas point p (project pixels): the skew properties hold the
// precomputed shear of the final tile's host about its centre _renderTranslate (none otherwise).
vec2 mtUnskew(vec2 p) {
#ifndef MOTIONTILE_SKEW
    return p;
#else
    return orvikLayerSkew(p, _Skew, _SkewABCTheta, _SkewT1T2T3T4, _Size.xy, _renderTranslate.xy);
#endif
}
// The canvas point (pixels about the canvas centre) of a target texture coordinate, unsheared.
vec2 mtCanvasPx(vec2 uv) { return mtUnskew((uv - 0.5) * _CanvasSize.xy); }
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
