// ETEffect_3_19_0_spctralMap: each pixel coloured by the loop _Gradient0 -> _Gradient2 ->
// _Gradient4 -> _Gradient0 at its Rec. 601 luma plus _Offset (wrapped), mixed back towards the
// pixel by _Intensity; alpha kept (spctral_map.glsl):
//     out.rgb = mix(loop(fract(luma + _Offset)), in.rgb, clamp(_Intensity, 0, 1))
// Also the shader of 3_19_1 and 3_19_2, whose classes write _Offset as the start value plus the
// integrated speed of the frame, wrapped into [0, 1).
#property _InputTex texture black
#property _Gradient0 color 1 0 0 1
#property _Gradient2 color 0 1 0 1
#property _Gradient4 color 0 0 1 1
#property _Offset float 0
#property _Intensity float 0
#pass 0 blend=off
#include "spctral_map.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = orvikSpctralMap(c, _Gradient0, _Gradient2, _Gradient4, _Offset, _Intensity);
}
