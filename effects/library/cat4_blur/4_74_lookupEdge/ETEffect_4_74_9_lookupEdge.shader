// ETEffect_4_74_9_lookupEdge: find edges with a chosen input and output format (edge_find.glsl).
// _InputTex is the working picture (at most 480 on its shorter side), _InputTexBottom the
// unprocessed input. The edges are smoothed over _IntensityBlur texels, strengths below _Threshold
// dropped, dark edges on white (with _Type 1, inverted: bright edges on black) and mixed towards
// the picture by _Opacity; _Style 1 removes the black background.
// Pass 0: edges of a colour picture, mixed with the unprocessed input and at its alpha; with
//         _Style 1 the brightest channel times that alpha becomes the coverage.
// Pass 1: edges of a single-channel picture (red) as grey, alpha 1 (with _Style 1 the value).
// Pass 2: a single-channel picture as RGBA: grey at alpha 1, with _Style 1 white at alpha v.
// Pass 3: a colour picture as one channel: its luma times its alpha (with _Style 1 also as alpha).
#property _InputTex texture black
#property _InputTexBottom texture black
#property _IntensityBlur float 1
#property _Threshold float 0.2
#property _Type int 0
#property _Mode int 0
#property _Style int 0
#property _Opacity float 0
#property _ModeA int 0
#pass 0 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesOf(_InputTex, _InputTex_TexelSize, v_uv, texture(_InputTexBottom, v_uv), _IntensityBlur,
                                 _Threshold, _Type == 1, false, _Opacity, _Style == 1);
}
#pass 1 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikFindEdgesSingle(_InputTex, _InputTex_TexelSize, v_uv, _IntensityBlur, _Threshold, _Type == 1,
                                     _Opacity, _Style == 1);
}
#pass 2 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikEdgeSingleToRgba(texture(_InputTex, v_uv).r, _Style == 1);
}
#pass 3 blend=off
#include "edge_find.glsl"
void main() {
    fragColor = orvikEdgeRgbaToSingle(texture(_InputTex, v_uv), _Style == 1);
}
