// ETEffect_1_9_0_twirl: the twirl of centred_warp.glsl about _Anchor.xy (UV) within _Radius
// (texture units, so an ellipse on a picture that is not square) by _Angle degrees: at t = distance
// / _Radius < 1 the picture turns counter-clockwise by _Angle (1 - t)^2; outside it is unchanged.
#property _InputTex texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Radius float 0
#property _Angle float 0
#pass 0 blend=off
#include "centred_warp.glsl"
void main() {
    fragColor = texture(_InputTex, orvikTwirlUv(v_uv, _Anchor.xy, _Radius, _Angle, 1.0));
}
