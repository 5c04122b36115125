// Linear streaks, version 1 (work canvas `_Scale` times the picture). Pass 0: the source turned
// by `_Angle` (degrees) so the streak runs along the canvas x axis. Pass 1: the canvas streaked
// once more by `_Intensity` pixels along x. Pass 2: the canvas (_InputTex2) turned back and
// mixed over the source by `_Opacity`.
#property _InputTex texture black
#property _InputTex2 texture black
#property _Angle float 0
#property _Intensity float 1.8
#property _Scale float 1
#property _Balance float 0
#property _Opacity float 1
#property _Iterations int 3
#property _Size int 4
#property _RatioWtoH float 1
#property _ModeR int 1
#property _ModeG int 1
#property _ModeB int 1
#property _ModeA int 1
#common
#include "streak.glsl"
#pass 0 blend=off
void main() {
    vec2 C = _ScreenParams.xy;
    fragColor = texture(_InputTex, orvikStreakCanvasToPicture(v_uv, C, C / _Scale, radians(_Angle)));
}
#pass 1 blend=off
void main() {
    fragColor = orvikStreakShift(_InputTex, v_uv, vec2(1.0, 0.0), _InputTex_TexelSize, _Intensity, _Balance, streakModes());
}
#pass 2 blend=off
void main() {
    vec2 C = _InputTex2_TexelSize.zw;
    vec4 streak = texture(_InputTex2, orvikStreakPictureToCanvas(v_uv, C, C / _Scale, radians(_Angle)));
    fragColor = orvikStreakMix(streakModes(), texture(_InputTex, v_uv), streak, _Opacity);
}
