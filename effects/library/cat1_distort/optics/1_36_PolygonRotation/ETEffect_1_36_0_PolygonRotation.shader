// ETEffect_1_36_0_PolygonRotation: the picture cut into cells (polygon_cells.glsl) whose
// content turns about each cell's centre.
// Space: p = (uv - 0.5) x (width / height, 1), picture-height units about the centre (square on
// any target). The grid point of p is g = _TransformMatrixInverse x _TransformMatrixInverse150 x p
// (the grid turned by "_Angle" and moved by "_Offset"); cells are _Stretch.xy across (grid units:
// the stretch times the size already), so c = g / _Stretch.xy in cell units.
// Per cell: the noise texel n of its key (_InputTexNoise, seed _Seed) adds (n.r - 0.5) x 2 pi x
// _Strength to the turn _Rotation (radians; the read is turned by it, so the content appears turned
// the other way), the content is scaled by _Scale about the centre and moved by _Offset_B.xy cells.
// The read goes back through _TransformMatrix150 x _TransformMatrix and is tiled by
// _MotionTileMode (0 transparent outside the picture, 1 repeated, 2 mirrored). _BgColor splits the
// channels: red is read turned by a further 0.2 _BgColor radians, blue by -0.2 _BgColor (alpha the
// largest of the three reads). _ShowPoint 1 draws the handle at the grid's origin
// (handle_dot.glsl, _PreviewSize.zw the preview's size).
// Passes: 0 squares, 1 hexagons, 2 triangles.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _EdgeShape int 0
#property _Offset vector 0 0 0 0
#property _Angle float 0
#property _Size float 0.001
#property _Stretch vector 1 1 0 0
#property _Offset_B vector 0 0 0 0
#property _Rotation float 0
#property _Scale float 1
#property _MotionTileMode int 2
#property _BgColor float 0
#property _Strength float 0
#property _Seed float 0
#property _TransformMatrix matrix
#property _TransformMatrixInverse matrix
#property _TransformMatrix150 matrix
#property _TransformMatrixInverse150 matrix
#property _PreviewSize vector 0 0 0 0
#property _ShowPoint int 0
#common
#ifdef ORVIK_FRAGMENT
#include "polygon_cells.glsl"
#include "displace.glsl"
#include "handle_dot.glsl"
vec2 rotate2(vec2 v, float a) { return vec2(cos(a) * v.x - sin(a) * v.y, sin(a) * v.x + cos(a) * v.y); }
vec4 polygonRead(vec2 cellCentre, vec2 local, float turn, vec2 widthToHeight) {
    vec2 cs = max(_Stretch.xy, vec2(1e-6));
    vec2 g = cellCentre * cs + rotate2(local, turn) / max(_Scale, 1e-4) - _Offset_B.xy * cs;
    vec2 p = (_TransformMatrix150 * (_TransformMatrix * vec4(g, 0.0, 1.0))).xy;
    int tiling = _MotionTileMode == 1 ? ORVIK_TILE_REPEAT : (_MotionTileMode == 2 ? ORVIK_TILE_MIRROR : ORVIK_TILE_NONE);
    return orvikDisplaceRead(_InputTex, p / widthToHeight + 0.5, tiling);
}
vec4 polygonRotation(int shape) {
    vec2 widthToHeight = vec2(_ScreenParams.x / _ScreenParams.y, 1.0);
    vec2 p = (v_uv - 0.5) * widthToHeight;
    vec2 g = (_TransformMatrixInverse * (_TransformMatrixInverse150 * vec4(p, 0.0, 1.0))).xy;
    vec2 cs = max(_Stretch.xy, vec2(1e-6));
    vec2 centre;
    ivec2 key;
    orvikPolygonCell(g / cs, shape, centre, key);
    vec2 local = g - centre * cs;
    vec4 n = orvikPolygonNoise(_InputTexNoise, key, _Seed);
    float turn = _Rotation + (n.r - 0.5) * 6.2831853 * _Strength;
    vec4 color = polygonRead(centre, local, turn, widthToHeight);
    if (_BgColor > 0.0) {
        vec4 red = polygonRead(centre, local, turn + 0.2 * _BgColor, widthToHeight);
        vec4 blue = polygonRead(centre, local, turn - 0.2 * _BgColor, widthToHeight);
        color = vec4(red.r, color.g, blue.b, max(color.a, max(red.a, blue.a)));
    }
    if (_ShowPoint == 1) {
        vec2 origin = (_TransformMatrix150 * (_TransformMatrix * vec4(0.0, 0.0, 0.0, 1.0))).xy / widthToHeight + 0.5;
        color = orvikHandleDot(color, v_uv, origin, _PreviewSize.zw, _ScreenParams.xy);
    }
    return color;
}
#endif
#pass 0 blend=off
void main() { fragColor = polygonRotation(0); }
#pass 1 blend=off
void main() { fragColor = polygonRotation(1); }
#pass 2 blend=off
void main() { fragColor = polygonRotation(2); }
