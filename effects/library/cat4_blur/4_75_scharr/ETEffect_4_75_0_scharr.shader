// ETEffect_4_75_0_scharr: the Scharr edge map of _InputTex (lib/scharr.glsl), grey and opaque, in
// one pass of eight reads. Pass 0 measures the alpha-weighted luma of a colour input, pass 1 the
// red channel of a single-channel (R8) input.
#property _InputTex texture black
#property _Threshold float 0.25
#property _Brightness float 1
#property _Contrast float 1
#property _EdgeShape float 0.75
#property _Invert int 0
#common
#include "lib/scharr.glsl"
vec4 scharrEdgeMap(bool singleChannel) {
    float g = orvikScharrMagnitude(_InputTex, v_uv, _InputTex_TexelSize.xy, singleChannel);
    float v = orvikScharrEdge(g, _Threshold, _Brightness, _Contrast, _EdgeShape, _Invert);
    return vec4(vec3(v), 1.0);
}
#pass 0 name=Colour blend=off
void main() { fragColor = scharrEdgeMap(false); }
#pass 1 name=SingleChannel blend=off
void main() { fragColor = scharrEdgeMap(true); }
