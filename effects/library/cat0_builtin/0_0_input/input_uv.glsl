// The input placement of 0_0_0 … 0_0_2 (the including shader declares _Rotation).
#include "lib/sampling.glsl"
// Sampling position of the output point uv: the image is rotated counter-clockwise by _Rotation
// degrees about its centre, then mirrored (left-right, top-bottom) as the flips ask.
vec2 etInputUv(vec2 uv, bool flipH, bool flipV) { return orvikRotateFlipUv(uv, _Rotation, flipH, flipV); }
