// ETEffect_3_22_0_exposure: exposure in stops. rgb' = rgb * 2^_Intensity (+1 doubles the light,
// -1 halves it), straight colour, clamped to 0..1 by the target; alpha kept.
#property _InputTex texture black
#property _Intensity float 0
#pass 0 blend=off
#include "exposure.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikExposureStops(c.rgb, _Intensity), c.a);
}
