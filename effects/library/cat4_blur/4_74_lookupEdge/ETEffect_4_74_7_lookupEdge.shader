// ETEffect_4_74_7_lookupEdge: the edge image of _InputTex (lib/edge_find.glsl), smoothed over
// _IntensityBlur texels, strengths below _Threshold dropped and mixed towards the picture by
// _Opacity.
// Passes 0 to 3 for colour pictures: 0 plain, 1 inverted, 2 on the luma, 3 on the luma inverted.
// Passes 4 to 7 the same for a single-channel (R8) picture (the luma of one channel is the channel
// itself), its value written to r, g and b at alpha 1.
#property _InputTex texture black
#property _IntensityBlur float 0
#property _Threshold float 0
#property _Type int 0
#property _Mode int 0
#property _Opacity float 0
#pass 0 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, false, _Opacity,
                               false);
}
#pass 1 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, false, _Opacity,
                               false);
}
#pass 2 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, true, _Opacity,
                               false);
}
#pass 3 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, true, _Opacity,
                               false);
}
#pass 4 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, _Opacity,
                                     false);
}
#pass 5 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, _Opacity,
                                     false);
}
#pass 6 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, _Opacity,
                                     false);
}
#pass 7 blend=off
#include "lib/edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, _Opacity,
                                     false);
}
