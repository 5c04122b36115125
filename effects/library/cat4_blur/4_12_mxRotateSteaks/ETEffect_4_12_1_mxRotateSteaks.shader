// Rotation streaks, version 1. Pass 0: the source resampled onto the work canvas (`_Amount` times the picture).
// Pass 1: the canvas streaked once more along circles about `_Anchor` by `_Intensity` degrees,
// `_Size` + 1 samples over the step, round for the picture's `_RatioWtoH`. Pass 2: the canvas (_InputTex2)
// mixed over the source by `_Opacity`.
#property _InputTex texture black
#property _InputTex2 texture black
#property _Anchor vector 0.5 0.5 0 0
#property _Intensity float 0.5
#property _RatioWtoH float 1
#property _Balance float 0
#property _Opacity float 1
#property _Size int 3
#property _Iterations int 10
#property _Amount float 1
#property _Scale float 1
#property _ModeR int 1
#property _ModeG int 1
#property _ModeB int 1
#property _ModeA int 1
#common
#include "streak.glsl"
#pass 0 blend=off
void main() {
    fragColor = texture(_InputTex, v_uv);
}
#pass 1 blend=off
void main() {
    fragColor = orvikStreakArc(_InputTex, v_uv, _Anchor.xy, _RatioWtoH, _Intensity, _Balance, _Size, streakModes());
}
#pass 2 blend=off
void main() {
    fragColor = orvikStreakMix(streakModes(), texture(_InputTex, v_uv), texture(_InputTex2, v_uv), _Opacity);
}
