// ETEffect_4_74_0_lookupEdge (also 4_74_1, 4_74_2): the edge image of _InputTex (edge_find.glsl:
// the 3x3 Sobel strength of each channel): dark edges on white, or with _Type 1 (inverted) bright
// edges on black; mixed towards the picture by _Opacity (0 the edges, 1 the picture).
#property _InputTex texture black
#property _Type int 0
#property _Opacity float 0
#pass 0 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, 0.0, 0.0, _Type == 1, false, _Opacity, false);
}
