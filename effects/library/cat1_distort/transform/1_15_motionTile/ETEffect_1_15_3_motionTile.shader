// ETEffect_1_15_3_motionTile: the part of the input kept by the clip range, laid _MotionTileSize
// times its size about its own centre, as the motion tile over the whole output, every tile turned
// by _MotionTileRotation (degrees, counter-clockwise as seen) and scaled by _MotionTileScale about
// its own centre, as the motion-tile layer draws its tiles. The kept part is the rectangle of
// _MotionTileClipRange.xy (fractions of the picture) about _MotionTileClipRangeCenter.xy
// (fractions from the top-left corner, y down); _MotionTileMode 0 shows the tile alone, 1 tiles
// it, 2 mirrors it, 3 repeats its edge pixels (clamp); every other row
// (_MotionTileOffsetDirection 0) or column (1) of tiles is shifted by _MotionTileOffset / 360 of a
// tile. In modes 1 and 2 every tile stays inside its own cell of the tile grid (transparent where
// a turned or shrunk tile leaves its cell uncovered); a tile alone or clamped is not bounded.
#property _InputTex texture black
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#property _MotionTileSize float 1
#property _MotionTileScale float 1
#property _MotionTileRotation float 0
#property _MotionTileClipRangeCenter vector 0.5 0.5 0 0
#property _MotionTileClipRange vector 1 1 0 0
#pass 0 blend=off
#include "transform.glsl"
void main() {
    vec2 size = _MotionTileClipRange.xy;
    vec2 centre = vec2(_MotionTileClipRangeCenter.x, 1.0 - _MotionTileClipRangeCenter.y);
    fragColor = orvikTransformTileWindowTurned(_InputTex, v_uv, centre - 0.5 * size, size, _MotionTileSize, _MotionTileMode,
                                               _MotionTileOffset / 360.0, _MotionTileOffsetDirection, _MotionTileScale,
                                               radians(_MotionTileRotation));
}
