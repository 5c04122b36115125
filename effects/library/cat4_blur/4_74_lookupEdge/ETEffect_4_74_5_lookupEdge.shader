// ETEffect_4_74_5_lookupEdge (also 4_74_6 to 4_74_8): the edge image of _InputTex
// (edge_find.glsl), smoothed over _IntensityBlur texels, strengths below _Threshold dropped and
// mixed towards the picture by _Opacity. With ORVIK_EDGE_REMOVE_BLACK true (4_74_6, 4_74_8) the
// black background is removed (the brightest channel becomes the coverage), so the flat parts of
// an inverted image turn transparent.
// Passes 0 to 3 for colour pictures: 0 plain (dark edges on white), 1 inverted (bright edges on
// black), 2 on the luma, 3 on the luma inverted.
// Passes 4 to 7 the same for a single-channel (R8) picture (the luma of one channel is the channel
// itself), its value v written to r, g and b at alpha 1 (at alpha v, its own coverage, when the
// black background is removed).
#property _InputTex texture black
#property _IntensityBlur float 0
#property _Threshold float 0
#property _Type int 0
#property _Mode int 0
#property _Opacity float 0
#common
#ifndef ORVIK_EDGE_REMOVE_BLACK
#define ORVIK_EDGE_REMOVE_BLACK false
#endif
#include "edge_find.glsl"
#pass 0 blend=off
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, false, _Opacity,
                               ORVIK_EDGE_REMOVE_BLACK);
}
#pass 1 blend=off
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, false, _Opacity,
                               ORVIK_EDGE_REMOVE_BLACK);
}
#pass 2 blend=off
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, true, _Opacity,
                               ORVIK_EDGE_REMOVE_BLACK);
}
#pass 3 blend=off
void main() {
    fragColor = orvikFindEdges(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, true, _Opacity,
                               ORVIK_EDGE_REMOVE_BLACK);
}
#pass 4 blend=off
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, _Opacity,
                                     ORVIK_EDGE_REMOVE_BLACK);
}
#pass 5 blend=off
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, _Opacity,
                                     ORVIK_EDGE_REMOVE_BLACK);
}
#pass 6 blend=off
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, false, _Opacity,
                                     ORVIK_EDGE_REMOVE_BLACK);
}
#pass 7 blend=off
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, true, _Opacity,
                                     ORVIK_EDGE_REMOVE_BLACK);
}
