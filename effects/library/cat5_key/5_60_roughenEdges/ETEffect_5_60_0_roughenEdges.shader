// ETEffect_5_60_0_roughenEdges: roughened edges (roughen_edges.glsl). Pass 0 cuts the layer
// "_InputTex" by the alpha of its blurred image "_InputTex1" and the noise "_InputTex2".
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
#common
#include "roughen_edges.glsl"
#pass 0 name=Roughen blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float noise = texture(_InputTex2, orvikRoughenNoiseUV(v_uv, _Ratio)).r;
    fragColor = orvikRoughenEdges(layer, texture(_InputTex1, v_uv).a, noise, _Sharpen, _Opacity);
}
