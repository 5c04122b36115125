// ETEffect_1_3_1_opticsCompensation: lens distortion about (_PositionX, _PositionY) (UV of the
// output, y up) with the corners kept in place (optics_compensation.glsl), the ratio and the
// half diagonal taken from the target: ratio = width / height, half diagonal = sqrt(ratio^2 + 1) / 2.
// The opposite direction to 1_3_0: _FOV > 0 (remapped by the class) pinches with k = _FOV,
// _FOV < 0 bulges with k = -_FOV, 0 leaves the picture. The motion-tile properties are set to 0
// by the class and do not change the picture.
#property _InputTex texture black
#property _PositionX float 0.5
#property _PositionY float 0.5
#property _FOV float 0
#property _MotionTileMode int 0
#property _MotionTileOffsetDirection int 0
#property _MotionTileOffset float 0
#pass 0 name=OpticsCompensation blend=off
#include "optics_compensation.glsl"
void main() {
    float ratio = _ScreenParams.x / _ScreenParams.y;
    float halfDiagonal = 0.5 * sqrt(ratio * ratio + 1.0);
    fragColor = orvikOpticsCompensation(_InputTex, v_uv, vec2(_PositionX, _PositionY), ratio, halfDiagonal, abs(_FOV),
                                        _FOV < 0.0, 1.0);
}
