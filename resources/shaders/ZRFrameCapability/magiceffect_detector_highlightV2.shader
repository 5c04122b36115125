// Highlight mask of the frame capability's source copy by a luminance band: white where the
// Rec. 601 luma L of the source pixel lies in [_RangeMin, _RangeMax], falling off over 0.05 on
// either side:
//   mask = smoothstep(_RangeMin - 0.05, _RangeMin, L) * (1 - smoothstep(_RangeMax, _RangeMax + 0.05, L)),
// written to r, g and b; alpha 1. An empty band (_RangeMin > _RangeMax + 0.05) gives black.
#property _MainTex texture black
#property _RangeMin float 0.7
#property _RangeMax float 1.0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    float l = orvikLuma601(texture(_MainTex, v_uv).rgb);
    float m = smoothstep(_RangeMin - 0.05, _RangeMin, l) * (1.0 - smoothstep(_RangeMax, _RangeMax + 0.05, l));
    fragColor = vec4(m, m, m, 1.0);
}
