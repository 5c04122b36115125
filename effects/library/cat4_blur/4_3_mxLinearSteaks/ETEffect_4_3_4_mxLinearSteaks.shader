// Linear streaks, version 4 (square canvas of the picture's diagonal D; `_Scale` holds the larger factor first, so a landscape picture reads it swapped).
// Pass 0: the source turned by `_Angle` (radians, a quarter turn added) so the streak runs along
// the canvas y axis. Pass 1: the canvas streaked once more by `_Intensity` pixels along y.
// Pass 2: the canvas (_InputTex2) turned back and mixed over the source by `_Opacity`.
#property _InputTex texture black
#property _InputTex2 texture black
#property _Angle float 0
#property _Intensity float 1.8
#property _RatioWtoH float 1
#property _Scale vector 1 1 0 0
#property _Balance float 0
#property _Opacity float 1
#property _ModeR int 1
#property _ModeG int 1
#property _ModeB int 1
#property _ModeA int 1
#common
#include "streak.glsl"
vec2 pictureSize(vec2 C) { return C / (_RatioWtoH >= 1.0 ? _Scale.yx : _Scale.xy); }
#pass 0 blend=off
void main() {
    vec2 C = _ScreenParams.xy;
    fragColor = texture(_InputTex, orvikStreakCanvasToPicture(v_uv, C, pictureSize(C), _Angle));
}
#pass 1 blend=off
void main() {
    fragColor = orvikStreakShift(_InputTex, v_uv, vec2(0.0, 1.0), _InputTex_TexelSize, _Intensity, _Balance, streakModes());
}
#pass 2 blend=off
void main() {
    vec2 C = _InputTex2_TexelSize.zw;
    vec4 streak = texture(_InputTex2, orvikStreakPictureToCanvas(v_uv, C, pictureSize(C), _Angle));
    fragColor = orvikStreakMix(streakModes(), texture(_InputTex, v_uv), streak, _Opacity);
}
