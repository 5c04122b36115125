// ETEffect_4_133_4_channelblur: one blur step of iteration _Iterations, all four channels at once
// (per_channel_blur.glsl, orvikChannelBlurStep). Channel c of the result is
//     sum over k = -2..2 of w_k * _InputTex(uv + k * _Offset_c * axis)[c],  w = (1, 4, 6, 4, 1) / 16,
// with _Offset_c the tap spacing in pixels and axis one pixel along x (pass 0) or y (pass 1); once
// _Iterations reaches the channel's own count _Iterations_c, channel c is passed on unchanged.
// Passes 0 and 1 in turn (mode 2) make a 5 x 5 kernel per iteration.
#property _InputTex texture black
#property _RadiusR float 50
#property _RadiusG float 50
#property _RadiusB float 50
#property _RadiusA float 50
#property _Mode int 2
#property _Iterations int 0
#property _Iterations_R int 0
#property _Iterations_G int 0
#property _Iterations_B int 0
#property _Iterations_A int 0
#property _IntensityRed float 0
#property _IntensityGreen float 0
#property _IntensityBlue float 0
#property _IntensityAlpha float 0
#property _Offset_R float 0
#property _Offset_G float 0
#property _Offset_B float 0
#property _Offset_A float 0
#pass 0 blend=off
#include "per_channel_blur.glsl"
void main() {
    vec2 axis = vec2(1.0 / float(textureSize(_InputTex, 0).x), 0.0);
    fragColor = orvikChannelBlurStep(_InputTex, v_uv, axis, ivec4(_Iterations_R, _Iterations_G, _Iterations_B, _Iterations_A),
                                     _Iterations, vec4(_Offset_R, _Offset_G, _Offset_B, _Offset_A));
}
#pass 1 blend=off
#include "per_channel_blur.glsl"
void main() {
    vec2 axis = vec2(0.0, 1.0 / float(textureSize(_InputTex, 0).y));
    fragColor = orvikChannelBlurStep(_InputTex, v_uv, axis, ivec4(_Iterations_R, _Iterations_G, _Iterations_B, _Iterations_A),
                                     _Iterations, vec4(_Offset_R, _Offset_G, _Offset_B, _Offset_A));
}
