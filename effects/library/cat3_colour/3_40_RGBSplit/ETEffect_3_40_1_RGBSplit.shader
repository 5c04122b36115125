// ETEffect_3_40_1_RGBSplit (and 3_40_2): the RGB split with a mask.
// The centre channel _Type stays, the two others move along _Angle (degrees) by _Strength in
// texture space; looks, premultiplied combination and the three-pass normal look in
// rgb_split.glsl. Passes: 0 normal in one pass, 1 dark, 2 mask, 3 brightness, 4 to 6 the
// normal look in three passes (centre, + channel k1, + channel k2 and straight again), each of
// 5 and 6 reading the previous result through _InputTex1.
// Every pass's split shows only where luma601(_InputTexMask.rgb) x its alpha >= _Threshold (a
// single-channel mask, _MaskSingleChannel 1: its red channel >= _Threshold); the undisplaced
// _InputTex pixel elsewhere (no mask bound: white, the split everywhere).
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTexMask texture white
#property _Strength float 1
#property _Angle float 0
#property _Threshold float 0.5
#property _MaskSingleChannel float 0
#property _Type int 0
#property _Mode int 1
#common
#define ORVIK_RGB_SPLIT_MASK 1
#include "rgb_split_look.glsl"
#pass 0 name=normal blend=off
void main() { fragColor = keepByMask(orvikRgbSplit(0, _InputTex, _InputTex, v_uv, splitOffset(), _Type)); }
#pass 1 name=dark blend=off
void main() { fragColor = keepByMask(orvikRgbSplit(1, _InputTex, _InputTex, v_uv, splitOffset(), _Type)); }
#pass 2 name=mask blend=off
void main() { fragColor = keepByMask(orvikRgbSplit(2, _InputTex, _InputTex, v_uv, splitOffset(), _Type)); }
#pass 3 name=brightness blend=off
void main() { fragColor = keepByMask(orvikRgbSplit(3, _InputTex, _InputTex, v_uv, splitOffset(), _Type)); }
#pass 4 name=centre blend=off
void main() { fragColor = orvikRgbSplitCentrePass(_InputTex1, v_uv, _Type); }
#pass 5 name=addFirst blend=off
void main() { fragColor = orvikRgbSplitAddPass(_InputTex1, _InputTex, v_uv, splitOffset(), _Type, 1); }
#pass 6 name=addSecond blend=off
void main() {
    fragColor = keepByMask(orvikRgbSplitStraight(orvikRgbSplitAddPass(_InputTex1, _InputTex, v_uv, splitOffset(), _Type, 2)));
}
