// Motion-tile plane: every output pixel of the canvas (_CanvasSize, centred) is mapped through
// _TransformMatrixInverse into tile space, where tiles of _MotionTileQuadSize repeat on a centred
// grid of _MotionTileGrid (rows, columns) cells with centres _MotionTileClipRange.xy tiles apart.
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
// The canvas point (pixels about the canvas centre) of a target texture coordinate.
vec2 mtCanvasPx(vec2 uv) { return (uv - 0.5) * _CanvasSize.xy; }
vec2 mtProject(mat4 m, vec2 p) {
    vec4 q = m * vec4(p, 0.0, 1.0);
    return q.xy / q.w;
}
vec4 mtDraw() { return mtTileAt(mtProject(_TransformMatrixInverse, mtCanvasPx(v_uv))); }
#pass 0 blend=off
void main() { fragColor = mtDraw(); }
#pass 1 blend=off
void main() { fragColor = mtDraw(); }
#pass 2 blend=off
void main() { fragColor = mtDraw(); }
