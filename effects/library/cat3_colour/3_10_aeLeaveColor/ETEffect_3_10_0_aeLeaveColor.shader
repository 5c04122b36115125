// ETEffect_3_10_0_aeLeaveColor (and 3_10_1): keeps _Color and desaturates everything else by _Opacity (脱色量).
// Pass 0 measures the RGB distance to the kept colour, pass 1 the hue distance; _Level is the
// tolerance and _Intensity the width of the soft edge beyond it (leave_color.glsl).
#property _InputTex texture black
#property _Color color 1 1 1 1
#property _Opacity float 0
#property _Level float 0
#property _Intensity float 0
#property _Mode int 0
#pass 0 name=RGB blend=off
#include "lib/color.glsl"
#include "leave_color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float w = orvikKeepWeight(orvikRgbKeepDistance(s.rgb, _Color.rgb), _Level, _Intensity);
    fragColor = orvikKeepColor(s, w, _Opacity);
}
#pass 1 name=Hue blend=off
#include "lib/color.glsl"
#include "leave_color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float w = orvikKeepWeight(orvikHueKeepDistance(s.rgb, _Color.rgb), _Level, _Intensity);
    fragColor = orvikKeepColor(s, w, _Opacity);
}
