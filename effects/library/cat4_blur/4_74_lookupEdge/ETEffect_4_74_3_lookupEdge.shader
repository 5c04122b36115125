// ETEffect_4_74_3_lookupEdge (also 4_74_4): the edge image of _InputTex (edge_find.glsl),
// smoothed over _IntensityBlur texels, strengths below _Threshold dropped, dark edges on white (or
// with _Type 1, inverted, bright edges on black), measured on the luma when _Mode is 1 and mixed
// towards the picture by _Opacity.
#property _InputTex texture black
#property _IntensityBlur float 0
#property _Threshold float 0
#property _Type int 0
#property _Mode int 0
#property _Opacity float 0
#pass 0 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, _Type == 1, _Mode == 1,
                               _Opacity, false);
}
