// ETEffect_1_7_3_dilateErode: the scaled square max / min filter of 1_7_2 with a stroke look
// (morphology.glsl). m = the filter's result at radius |_Intensity| x _Ratio pixels, c = the
// input pixel.
// _Style 0: out = m.
// _Style != 0: out = (m.rgb, |m.a - c.a| x clamp(_Width x _Amount, 0, 1)): only the band that the
// dilation added (or the erosion removed) stays, its opacity the stroke strength times the count.
#property _InputTex texture black
#property _Intensity int 0
#property _Ratio float 1
#property _Width float 0
#property _Amount int 1
#property _Style int 0
#pass 0 blend=off
#include "morphology.glsl"
void main() {
    ivec2 p = orvikMorphPixel(_InputTex, v_uv);
    vec4 m = orvikMorphSquare(_InputTex, p, abs(float(_Intensity)) * _Ratio, _Intensity >= 0);
    if (_Style != 0) {
        vec4 c = orvikMorphFetch(_InputTex, p);
        m = vec4(m.rgb, abs(m.a - c.a) * clamp(_Width * float(_Amount), 0.0, 1.0));
    }
    fragColor = m;
}
