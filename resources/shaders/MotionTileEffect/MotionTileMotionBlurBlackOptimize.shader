// Finishes the motion-blur sum of a tiled layer: the premultiplied sum (_MainTex) becomes straight
// alpha; where nothing was drawn the pixel keeps the colour of the composite below (_BGTex) at
// alpha 0, so filtering at the edges of the blur does not darken towards black.
#property _MainTex texture black
#property _BGTex texture black
#property _BlurCount int 1
#pass 0 blend=off
#include "lib/alpha.glsl"
void main() { fragColor = orvikFinishAccumulation(texture(_MainTex, v_uv), texture(_BGTex, v_uv).rgb, float(_BlurCount)); }
