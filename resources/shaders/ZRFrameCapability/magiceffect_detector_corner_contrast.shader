// Contrast image of the frame capability's source copy for the host's corner detector: the
// Rec. 601 luma L of each source pixel pushed away from the mean M of its 3 x 3 neighbourhood
// (reads clamped to the edge pixels), so that edges and corners stand out:
//   g = clamp(L + _Intensity * (L - M), 0, 1), written to r, g and b; alpha 1.
// _Intensity 0 gives the plain grey picture. The pixel is the source pixel under the fragment
// (the image is drawn at the source copy's size).
#property _MainTex texture black
#property _Intensity float 1.0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 p = clamp(ivec2(v_uv * vec2(size)), ivec2(0), size - 1);
    float l = orvikLuma601(texelFetch(_MainTex, p, 0).rgb);
    float sum = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            ivec2 q = clamp(p + ivec2(dx, dy), ivec2(0), size - 1);
            sum += orvikLuma601(texelFetch(_MainTex, q, 0).rgb);
        }
    }
    float g = clamp(l + _Intensity * (l - sum / 9.0), 0.0, 1.0);
    fragColor = vec4(g, g, g, 1.0);
}
