// ETEffect_5_2_4_colorKey: the matte of the refined colour key (color_key.glsl): the input
// with every pixel whose root mean square channel difference from "_KeyColor" is within
// "_ColorTolerance" (8-bit levels) made transparent. The alpha is the matte; the edge thinning and
// feathering, the fringe removal and the inversion are the children's.
#property _InputTex texture black
#property _KeyColor color 0 0 1 0
#property _ColorTolerance float 0
#pass 0 blend=off
#include "color_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float d = orvikKeyDistanceRms(src.rgb, _KeyColor.rgb) * 255.0;
    float m = orvikKeyToleranceMatte(d, _ColorTolerance, false);
    fragColor = orvikKeyApply(src, _KeyColor.rgb, m, false, false);
}
