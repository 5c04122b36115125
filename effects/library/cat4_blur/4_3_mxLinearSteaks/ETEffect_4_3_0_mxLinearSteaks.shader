// Linear streaks, version 0 (iterative). Pass 0: the streak so far (_InputTex) combined, channel
// by channel by its mode, with the source (_InputTex2) taken `_Intensity` picture widths along
// `_Angle` (degrees; the offset keeps its length in pixels on a non-square picture).
#property _InputTex texture black
#property _InputTex2 texture black
#property _Angle float 0
#property _Intensity float 0.06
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
    float a = radians(_Angle);
    vec2 dir = vec2(cos(a), sin(a) * _InputTex2_TexelSize.z / _InputTex2_TexelSize.w);
    vec4 s = texture(_InputTex2, v_uv + _Intensity * dir);
    fragColor = orvikStreakPair(streakModes(), texture(_InputTex, v_uv), s);
}
