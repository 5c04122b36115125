// ETEffect_1_14_0_aeSqueeze: the squeeze of centred_warp.glsl over the whole picture about its
// middle, amount s = _Intensity / 100 and largest deformation m = _Modulus: s > 0 squeezes the rows
// horizontally (the middle row reads from x (1 + s m)), s < 0 the columns vertically; where the
// read leaves the picture the output is the background colour _Color. The motion-tile properties
// arrive switched off (0) and are not read.
#property _InputTex texture black
#property _Intensity float 0
#property _Modulus float 0
#property _Color color 0 0 1 1
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    fragColor = orvikSqueezePicture(_InputTex, v_uv, _Intensity / 100.0, _Modulus, _Color);
}
