// ETEffect_5_60_3_roughenEdges: roughened edges (roughen_edges.glsl). Pass 0 writes the layer's
// alpha "_InputTex" into every channel (red in an R8 target); pass 1 is the plain layer (not
// drawn by the effect; it keeps the index of the final pass); pass 2 cuts the layer by the blurred
// alpha in the red channel of "_InputTex1" and the noise "_InputTex2". "_InputTex1" holds the
// noise picture until the effect replaces it by the blurred alpha for the final pass.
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
#property _Phase float 0
#property _Speed float 0
#property _RatioWtoH float 1
#common
#include "roughen_edges.glsl"
#pass 0 name=Coverage blend=off
void main() { fragColor = vec4(texture(_InputTex, v_uv).a); }
#pass 1 name=Layer blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 2 name=Roughen blend=off
void main() {
    vec4 layer = texture(_InputTex, v_uv);
    float noise = texture(_InputTex2, orvikRoughenNoiseUV(v_uv, _Ratio)).r;
    fragColor = orvikRoughenEdges(layer, texture(_InputTex1, v_uv).r, noise, _Sharpen, _Opacity);
}
