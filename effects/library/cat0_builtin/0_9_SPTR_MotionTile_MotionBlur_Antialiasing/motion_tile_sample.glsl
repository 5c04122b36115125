#include "lib/sampling.glsl"
// Motion tile: outside the layer the image repeats (mode 1) or repeats mirrored (mode 2), every
// other row (direction 0) or column (direction 1) shifted by _MotionTileOffset.x of a tile, within
// the tile range _MotionTileClipRange placed about _MotionTileClipRangeCenter.xy.
vec4 etTileSample(vec2 uv) {
    return orvikTileRepeatSample(_InputTex, uv, _MotionTileMode, _MotionTileOffset.x, _MotionTileOffsetDirection.x,
                                 _MotionTileClipRange, _MotionTileClipRangeCenter.xy);
}
