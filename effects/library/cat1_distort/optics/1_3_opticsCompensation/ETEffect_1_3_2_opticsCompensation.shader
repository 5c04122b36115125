// ETEffect_1_3_2_opticsCompensation: lens distortion about (_PositionX, _PositionY) (UV of the
// output, y up) with the corners kept in place (optics_compensation.glsl): ratio _RatioWtoH
// and half diagonal _Length / 2 of the input, strength k = 1 / _Radius (= |_FOV|).
// Pass 0 (_FOV > 0) pinches, pass 1 (_FOV < 0) bulges, as 1_3_1 does.
#property _InputTex texture black
#property _PositionX float 0.5
#property _PositionY float 0.5
#property _FOV float 0
#property _Length float 1.4142135
#property _RatioWtoH float 1
#property _Radius float 1
#pass 0 name=Pincushion blend=off
#include "optics_compensation.glsl"
void main() {
    fragColor = orvikOpticsCompensation(_InputTex, v_uv, vec2(_PositionX, _PositionY), _RatioWtoH, 0.5 * _Length,
                                        1.0 / max(_Radius, 1e-6), false, 1.0);
}
#pass 1 name=Barrel blend=off
#include "optics_compensation.glsl"
void main() {
    fragColor = orvikOpticsCompensation(_InputTex, v_uv, vec2(_PositionX, _PositionY), _RatioWtoH, 0.5 * _Length,
                                        1.0 / max(_Radius, 1e-6), true, 1.0);
}
