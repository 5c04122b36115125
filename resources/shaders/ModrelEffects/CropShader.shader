// Crop of the effect-package layer: draws the whole source into the region of the destination
// that _CropUV names (offset x, offset y, scale x, scale y, normalised), transparent outside it.
// Used when an effect enlarges the canvas: the content shrinks into the centre of the target so
// that the enlarged canvas, drawn larger by the host, shows it at its former size.
#property _MainTex texture black
#property _CropUV vector 0 0 1 1
#pass 0 blend=off
#include "lib/sampling.glsl"
void main() { fragColor = orvikSampleInside(_MainTex, (v_uv - _CropUV.xy) / max(_CropUV.zw, vec2(1e-6))); }
