// ETEffect_3_143_0_colorbalancehsl: in HSL, the hue turns by _Hue degrees; the saturation is scaled
// by 1 + _Saturation (clamped to 0..1); _Brightness above 0 moves the lightness towards white by
// that share, below 0 towards black. The layer's alpha is kept.
#property _InputTex texture black
#property _Hue float 0
#property _Saturation float 0
#property _Brightness float 0
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    vec4 s = texture(_InputTex, v_uv);
    vec3 hsl = orvikRgbToHsl(s.rgb);
    float b = clamp(_Brightness, -1.0, 1.0);
    hsl.x = fract(hsl.x + _Hue / 360.0);
    hsl.y = clamp(hsl.y * (1.0 + _Saturation), 0.0, 1.0);
    hsl.z = b >= 0.0 ? hsl.z + (1.0 - hsl.z) * b : hsl.z * (1.0 + b);
    fragColor = vec4(clamp(orvikHslToRgb(hsl), 0.0, 1.0), s.a);
}
