// ETEffect_5_60_1_roughenEdges (also drawn by 5_60_2 and 5_60_4): roughened edges
// (roughen_edges.glsl). Pass 1 writes the layer's alpha "_InputTex" into every channel (red in an
// R8 target); pass 0 cuts the layer by the blurred alpha in the red channel of "_InputTex1" and
// the noise "_InputTex2".
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _BlurSize float 1
#property _Sharpen float 1.5
#property _Opacity float 1
#property _Scale float 0.2
#property _Ratio float 0
#property _Anchor vector 0 0 0 0
#property _Iterations float 2
#property _Evolution float 0
#property _Phase float 0
#property _Speed float 0
#common
#include "roughen_edges.glsl"
#pass 0 name=Roughen blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float noise = texture(_InputTex2, orvikRoughenNoiseUV(v_uv, _Ratio)).r;
    fragColor = orvikRoughenEdges(layer, texture(_InputTex1, v_uv).r, noise, _Sharpen, _Opacity);
}
#pass 1 name=Coverage blend=off
void main() { fragColor = vec4(texture(_InputTex, v_uv).a); }
