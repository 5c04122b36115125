// The random value of the pixel's block from the hash of block and seed, for the block dissolves of
// 5_23_blockDissolve/ whose blocks do not read a noise picture. Reads the properties the including
// shader declares (_Size, _Stretch, _Offset, _Seed); fragment stages only (gl_FragCoord).
#include "block_dissolve.glsl"
#ifdef ORVIK_FRAGMENT
float blockRandom() {
    return orvikBlockHashRandom(orvikBlockCell(gl_FragCoord.xy, _ScreenParams.xy, _Size, _Stretch, _Offset), _Seed);
}
#endif
