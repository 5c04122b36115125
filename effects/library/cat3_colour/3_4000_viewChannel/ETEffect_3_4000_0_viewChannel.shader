// ETEffect_3_4000_0_viewChannel: shows one channel of _InputTex. _Channel -1 ("Org") draws the input
// unchanged (alpha included). Otherwise every colour channel is the chosen value v and alpha is 1:
// 0..3 the red, green, blue or alpha channel; 4..6 HSV hue (0..1, red 0, green 1/3, blue 2/3),
// saturation (max - min) / max and value max; 7..9 HSL hue (the HSV hue), saturation
// (max - min) / (1 - |2 l - 1|) and lightness l = (max + min) / 2; 10 the Rec. 601 luma
// 0.299 r + 0.587 g + 0.114 b. A value outside -1..10 draws the input as "Org" does. Straight
// colours in 0..1 (lib/color.glsl).
#property _InputTex texture black
#property _Channel int -1
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float v;
    if (_Channel >= 0 && _Channel <= 3) v = s[_Channel];
    else if (_Channel >= 4 && _Channel <= 6) v = orvikRgbToHsv(s.rgb)[_Channel - 4];
    else if (_Channel >= 7 && _Channel <= 9) v = orvikRgbToHsl(s.rgb)[_Channel - 7];
    else if (_Channel == 10) v = orvikLuma601(s.rgb);
    else {
        fragColor = s;
        return;
    }
    fragColor = vec4(vec3(v), 1.0);
}
