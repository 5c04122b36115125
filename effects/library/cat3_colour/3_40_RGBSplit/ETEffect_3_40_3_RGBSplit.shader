// ETEffect_3_40_3_RGBSplit: the RGB split with a position of its own for each channel. The channel
// _Type stays the centre channel: it is drawn moved by _Position2.xy ("中"); channel
// k1 = (_Type + 1) mod 3 by _Position3.xy ("右") and k2 = (_Type + 2) mod 3 by _Position1.xy ("左"),
// all in texture space (a channel moved by p is read at uv - p). Looks and premultiplied
// combination of rgb_split.glsl with the undisplaced read P0 at uv: passes 0 normal, 1 dark,
// 2 mask, 3 brightness. The split shows only where luma601(_InputTexMask.rgb) x its alpha >=
// _Threshold (a single-channel mask, _MaskSingleChannel 1: its red channel >= _Threshold), the
// undisplaced _InputTex pixel elsewhere (no mask bound: white).
#property _InputTex texture black
#property _InputTexMask texture white
#property _Position1 vector 0 0 0 0
#property _Position2 vector 0 0 0 0
#property _Position3 vector 0 0 0 0
#property _Threshold float 0
#property _MaskSingleChannel float 0
#property _Type int 0
#property _Mode int 0
#common
#include "rgb_split.glsl"
#ifdef ORVIK_FRAGMENT
vec4 placedChannels(int look) {
    vec4 p0 = orvikRgbSplitRead(_InputTex, v_uv);
    vec4 split = orvikRgbSplitLook(look, orvikRgbSplitCentre(_Type), p0, orvikRgbSplitRead(_InputTex, v_uv - _Position2.xy),
                                   orvikRgbSplitRead(_InputTex, v_uv - _Position3.xy),
                                   orvikRgbSplitRead(_InputTex, v_uv - _Position1.xy));
    return orvikRgbSplitMasked(texture(_InputTex, v_uv), split, texture(_InputTexMask, v_uv), _Threshold, _MaskSingleChannel);
}
#endif
#pass 0 name=normal blend=off
void main() { fragColor = placedChannels(0); }
#pass 1 name=dark blend=off
void main() { fragColor = placedChannels(1); }
#pass 2 name=mask blend=off
void main() { fragColor = placedChannels(2); }
#pass 3 name=brightness blend=off
void main() { fragColor = placedChannels(3); }
