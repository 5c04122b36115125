// ETEffect_3_22_2_exposure: the gamma exposure of 3_22_1 on all four channels:
// x' = pow(max(x * 2^_Intensity + _Offset, 0), 1 / _GammaCorrection) for x = r, g, b and a, so a
// positive exposure or offset also raises the coverage of soft, half-transparent areas (glows).
// Clamped to 0..1 by the target. (0, 0, 1) is the identity.
#property _InputTex texture black
#property _Intensity float 0
#property _Offset float 0
#property _GammaCorrection float 1
#pass 0 blend=off
#include "lib/exposure.glsl"
void main() {
    fragColor = orvikGammaExposure(texture(_InputTex, v_uv), _Intensity, _Offset, _GammaCorrection);
}
