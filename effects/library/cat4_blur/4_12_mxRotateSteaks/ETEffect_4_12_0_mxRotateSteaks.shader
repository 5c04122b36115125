// Rotation streaks, version 0 (iterative). Pass 0: the streak so far (_InputTex) combined, channel
// by channel by its mode, with the source (_InputTex2) turned about `_Anchor` by `_Intensity`
// radians (the signed offset of the pass), round on a non-square picture.
#property _InputTex texture black
#property _InputTex2 texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Intensity float 0.5
#property _Balance float 0
#property _Opacity float 1
#property _Iterations int 20
#property _Mode int 0
#property _ModeR int 1
#property _ModeG int 1
#property _ModeB int 1
#property _ModeA int 1
#common
#include "streak.glsl"
#pass 0 blend=off
void main() {
    float aspect = _InputTex2_TexelSize.z / _InputTex2_TexelSize.w;
    vec4 s = texture(_InputTex2, orvikStreakTurnAbout(v_uv, _Anchor.xy, aspect, _Intensity));
    fragColor = orvikStreakPair(streakModes(), texture(_InputTex, v_uv), s);
}
