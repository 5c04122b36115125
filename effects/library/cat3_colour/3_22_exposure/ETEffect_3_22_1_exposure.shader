// ETEffect_3_22_1_exposure: gamma exposure of the colour.
// rgb' = pow(max(rgb * 2^_Intensity + _Offset, 0), 1 / _GammaCorrection): _Intensity in stops,
// _Offset added in 0..1 units, then the gamma correction (> 1 brightens the midtones). Straight
// colour, clamped to 0..1 by the target; alpha kept. (0, 0, 1) is the identity.
// With ORVIK_EXPOSURE_ALPHA defined (3_22_2) the same on all four channels:
// x' = pow(max(x * 2^_Intensity + _Offset, 0), 1 / _GammaCorrection) for x = r, g, b and a, so a
// positive exposure or offset also raises the coverage of soft, half-transparent areas (glows).
#property _InputTex texture black
#property _Intensity float 0
#property _Offset float 0
#property _GammaCorrection float 1
#pass 0 blend=off
#include "exposure.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
#ifdef ORVIK_EXPOSURE_ALPHA
    fragColor = orvikGammaExposure(c, _Intensity, _Offset, _GammaCorrection);
#else
    fragColor = vec4(orvikGammaExposure(c, _Intensity, _Offset, _GammaCorrection).rgb, c.a);
#endif
}
