// Highlight mask of the frame capability's source copy: white where the picture is bright.
// L = Rec. 601 luma of the source pixel; the threshold is t = 1 - _Intensity (a higher intensity
// takes in more of the picture) with a soft edge of half-width 0.05:
//   mask = smoothstep(t - 0.05, t + 0.05, L), written to r, g and b; alpha 1.
#property _MainTex texture black
#property _Intensity float 0.5
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    float l = orvikLuma601(texture(_MainTex, v_uv).rgb);
    float t = 1.0 - _Intensity;
    float m = smoothstep(t - 0.05, t + 0.05, l);
    fragColor = vec4(m, m, m, 1.0);
}
