// ETEffect_3_20_0_colorTune: colour tune of the selected channels, straight colour in 0..1.
// For a value x:
//   y = x * _Highlight                      highlights: a gain (1 neutral)
//   y = y + _Shadow * (1 - y)               shadows: lifts (> 0) or sinks (< 0) the dark end, white stays
//   y = y + (_Offset - 25) / 200            offset: the slider -175..225 is -1..1 around its neutral 25
//   y' = pow(clamp(y, 0, 1), 1 / (1 + _Midtone))   midtones: > 0 brightens, < 0 darkens (1 + m >= 0.01)
// _Channel bits: 1 red, 2 green, 4 blue (7 all three); unselected channels are kept. 8 ("IDK")
// tunes the luma instead: Y = Rec. 601 luma of the colour, rgb' = clamp(rgb + (y'(Y) - Y)), so the
// brightness follows the tune and the colour differences stay; with bit 8 the lower bits are not
// read. Alpha is kept. The defaults (0, 0, 1, 25) leave the picture unchanged.
#property _InputTex texture black
#property _Channel int 1
#property _Shadow float 0
#property _Midtone float 0
#property _Highlight float 1
#property _Offset float 25
#pass 0 blend=off
#include "lib/color.glsl"
float colorTuneValue(float x) {
    float y = x * _Highlight;
    y = y + _Shadow * (1.0 - y);
    y = y + (_Offset - 25.0) / 200.0;
    return pow(clamp(y, 0.0, 1.0), 1.0 / max(1.0 + _Midtone, 0.01));
}
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec3 rgb = c.rgb;
    if ((_Channel & 8) != 0) {
        float luma = orvikLuma601(rgb);
        rgb = clamp(rgb + (colorTuneValue(luma) - luma), 0.0, 1.0);
    } else {
        if ((_Channel & 1) != 0) rgb.r = colorTuneValue(rgb.r);
        if ((_Channel & 2) != 0) rgb.g = colorTuneValue(rgb.g);
        if ((_Channel & 4) != 0) rgb.b = colorTuneValue(rgb.b);
    }
    fragColor = vec4(rgb, c.a);
}
