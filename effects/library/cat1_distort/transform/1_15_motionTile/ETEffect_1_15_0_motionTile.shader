// ETEffect_1_15_0_motionTile: the whole input as the motion tile over the whole output
// (transform.glsl orvikTransformTileWindow): _MotionTileMode 0 the tile alone, 1 tile,
// 2 mirror, 3 clamp; every other row (_MotionTileOffsetDirection 0) or column (1) of tiles shifted
// by _MotionTileOffset degrees of a full turn, i.e. _MotionTileOffset / 360 of a tile. The tile
// fills the output, so the repetitions lie beyond it.
#property _InputTex texture black
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#pass 0 blend=off
#include "transform.glsl"
void main() {
    fragColor = orvikTransformTileWindow(_InputTex, v_uv, vec2(0.0), vec2(1.0), 1.0, _MotionTileMode,
                                         _MotionTileOffset / 360.0, _MotionTileOffsetDirection);
}
