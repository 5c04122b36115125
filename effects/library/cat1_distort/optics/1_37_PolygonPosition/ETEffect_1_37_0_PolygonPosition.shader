// ETEffect_1_37_0_PolygonPosition: the picture cut into cells (polygon_cells.glsl) whose
// content is shifted, each cell by its own random amount.
// Space: p = (uv - 0.5) x (_RatioWtoH, 1), canvas-height units about the centre. The grid is
// turned by _Angle degrees; its cells are _Stretch.xy / (10 _Size) across (_Size cells of a tenth
// of the canvas height per unit; on an enlarged canvas the effect has scaled _Size so the cells
// keep their size on the layer), and moved by _Offset.xy cells.
// Per cell: the noise texel n of its key (_InputTexNoise, seed _Seed) shifts the content by
// (n.rg - 0.5) x 2 _Strength cells along the grid's axes. _BgColor splits the channels: red is
// shifted (1 + _BgColor) times as far, blue (1 - _BgColor) times (alpha the largest of the three).
// Reads: the layer's own area is the canvas' centre _ExpandSize times smaller; _MotionTileMode 0
// reads the canvas itself within _MotionTileClipRange (in layer units, about the centre; outside
// it transparent), 1 repeats the layer's area, 2 repeats it mirrored. _VRVectorLayer and _Expand
// are received (the effect has already reduced a vector layer's range and expansion to 1).
// Passes: 0 squares, 1 hexagons, 2 triangles, 3 rhombi.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _EdgeShape int 0
#property _Strength float 0
#property _Offset vector 0 0 0 0
#property _Size float 1
#property _Stretch vector 1 1 0 0
#property _Angle float 0
#property _BgColor float 0
#property _Seed float 0
#property _Expand int 0
#property _MotionTileMode int 0
#property _MotionTileClipRange vector 1 1 0 0
#property _ExpandSize float 1
#property _RatioWtoH float 1
#property _VRVectorLayer int 0
#common
#ifdef ORVIK_FRAGMENT
#include "polygon_cells.glsl"
#include "displace.glsl"
vec4 polygonPositionRead(vec2 uv) {
    float e = max(_ExpandSize, 1e-6);
    vec2 l = (uv - 0.5) * e + 0.5;
    if (_MotionTileMode == 1 || _MotionTileMode == 2) {
        vec2 t = orvikDisplaceTile(l, _MotionTileMode == 1 ? ORVIK_TILE_REPEAT : ORVIK_TILE_MIRROR);
        return texture(_InputTex, (t - 0.5) / e + 0.5);
    }
    if (any(greaterThan(abs(l - 0.5), _MotionTileClipRange.xy * 0.5))) return vec4(0.0);
    return orvikSampleInside(_InputTex, uv);
}
vec4 polygonPosition(int shape) {
    vec2 widthToHeight = vec2(_RatioWtoH, 1.0);
    vec2 p = (v_uv - 0.5) * widthToHeight;
    float a = radians(_Angle);
    mat2 turn = mat2(cos(a), sin(a), -sin(a), cos(a));  // by +a (columns)
    vec2 g = transpose(turn) * p;                        // by -a
    vec2 cs = max(abs(_Stretch.xy), vec2(1e-6)) / (10.0 * max(_Size, 1e-4));
    vec2 c = g / cs - _Offset.xy;
    vec2 centre;
    ivec2 key;
    orvikPolygonCell(c, shape, centre, key);
    vec4 n = orvikPolygonNoise(_InputTexNoise, key, _Seed);
    vec2 shift = (turn * ((n.rg - 0.5) * 2.0 * _Strength * cs)) / widthToHeight;
    vec4 color = polygonPositionRead(v_uv - shift);
    if (_BgColor > 0.0) {
        vec4 red = polygonPositionRead(v_uv - shift * (1.0 + _BgColor));
        vec4 blue = polygonPositionRead(v_uv - shift * (1.0 - _BgColor));
        color = vec4(red.r, color.g, blue.b, max(color.a, max(red.a, blue.a)));
    }
    return color;
}
#endif
#pass 0 blend=off
void main() { fragColor = polygonPosition(0); }
#pass 1 blend=off
void main() { fragColor = polygonPosition(1); }
#pass 2 blend=off
void main() { fragColor = polygonPosition(2); }
#pass 3 blend=off
void main() { fragColor = polygonPosition(3); }
