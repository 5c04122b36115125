// ETEffect_3_16_1_gradientMap (and 3_16_2): colorize towards the hue _Channel_H (degrees), the saturation
// _Channel_S and the value _Channel_V (a scale of the pixel's own HSV value), mixed into the pixel
// by _Channel_A; alpha kept (colorize.glsl's orvikColorizeHsv):
//     k = HSV to RGB of (_Channel_H / 360, _Channel_S, max(r, g, b) * _Channel_V)
//     out.rgb = in.rgb + (k - in.rgb) * clamp(_Channel_A, 0, 1)
// _Channel_A 0 keeps the pixel.
#property _InputTex texture black
#property _Channel_H float 0
#property _Channel_S float 1
#property _Channel_V float 1
#property _Channel_A float 0
#pass 0 blend=off
#include "colorize.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikColorizeHsv(c.rgb, _Channel_H, _Channel_S, _Channel_V, _Channel_A), c.a);
}
