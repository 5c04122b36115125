// ETEffect_4_133_4_channelblur: one blur step of iteration _Iterations, all four channels at once.
// Channel c of the result is
//     sum over k = -2..2 of w_k * _InputTex(uv + k * _Offset_c * axis)[c],  w = (1, 4, 6, 4, 1) / 16,
// with _Offset_c the tap spacing in pixels and axis one pixel along x (pass 0) or y (pass 1); once
// _Iterations reaches the channel's own count _Iterations_c, channel c is passed on unchanged.
// Passes 0 and 1 in turn (mode 2) make a 5 x 5 kernel per iteration.
//
// The taps are read once per distinct spacing, not once per channel: DoBlit sorts the channels
// still blurring with a spacing above zero into groups of one spacing each (_GroupOffsets, in
// pixels) and marks the channels of group g with 1 in _GroupMask<g>; the keyword
// ORVIK_CHANNEL_GROUPS_<n> selects the variant that reads n groups (4 x n taps besides the centre).
// Without a keyword no channel blurs in this step and the pass is a copy of the centre.
// Channels outside every group (finished, or a spacing of 0) keep the centre, as the sum above
// gives for a spacing of 0.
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
#property _GroupOffsets vector 0 0 0 0
#property _GroupMask0 vector 0 0 0 0
#property _GroupMask1 vector 0 0 0 0
#property _GroupMask2 vector 0 0 0 0
#property _GroupMask3 vector 0 0 0 0
#keywords ORVIK_CHANNEL_GROUPS_1 ORVIK_CHANNEL_GROUPS_2 ORVIK_CHANNEL_GROUPS_3 ORVIK_CHANNEL_GROUPS_4
#common
#include "per_channel_blur.glsl"
#if defined(ORVIK_CHANNEL_GROUPS_4)
#define ORVIK_GROUPS 4
#elif defined(ORVIK_CHANNEL_GROUPS_3)
#define ORVIK_GROUPS 3
#elif defined(ORVIK_CHANNEL_GROUPS_2)
#define ORVIK_GROUPS 2
#elif defined(ORVIK_CHANNEL_GROUPS_1)
#define ORVIK_GROUPS 1
#else
#define ORVIK_GROUPS 0
#endif
// One step along axis (one pixel in uv units) for every group around centre = _InputTex(v_uv).
vec4 orvikChannelBlurGroups(vec4 centre, vec2 axis) {
    vec4 result = centre;
#if ORVIK_GROUPS >= 1
    result = mix(result, orvikChannelBlurTaps(_InputTex, v_uv, centre, axis * _GroupOffsets.x), _GroupMask0);
#endif
#if ORVIK_GROUPS >= 2
    result = mix(result, orvikChannelBlurTaps(_InputTex, v_uv, centre, axis * _GroupOffsets.y), _GroupMask1);
#endif
#if ORVIK_GROUPS >= 3
    result = mix(result, orvikChannelBlurTaps(_InputTex, v_uv, centre, axis * _GroupOffsets.z), _GroupMask2);
#endif
#if ORVIK_GROUPS >= 4
    result = mix(result, orvikChannelBlurTaps(_InputTex, v_uv, centre, axis * _GroupOffsets.w), _GroupMask3);
#endif
    return result;
}
#pass 0 blend=off
void main() { fragColor = orvikChannelBlurGroups(texture(_InputTex, v_uv), vec2(_InputTex_TexelSize.x, 0.0)); }
#pass 1 blend=off
void main() { fragColor = orvikChannelBlurGroups(texture(_InputTex, v_uv), vec2(0.0, _InputTex_TexelSize.y)); }
