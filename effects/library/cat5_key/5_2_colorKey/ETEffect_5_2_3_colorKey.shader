// ETEffect_5_2_3_colorKey: the input keyed by "_KeyColor" (color_key.glsl). The colour
// distance is the root mean square of the three channel differences, in 8-bit levels (a pixel
// off by k levels in one channel only lies k / sqrt(3) away, where 5_2_2 measures k). Within "_ColorTolerance" the pixel is transparent: the alpha is the matte. "_Fade" 1
// makes the matte a ramp from the tolerance to twice it plus one level and takes the key colour's
// share out of the partly kept pixels; "_Invert" 1 keeps the key colour and removes the rest.
#property _InputTex texture black
#property _KeyColor color 0 0 1 0
#property _ColorTolerance float 0
#property _EdgeThin int 0
#property _Fade int 0
#property _Invert int 0
#pass 0 blend=off
#include "color_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    bool fade = _Fade == 1;
    float d = orvikKeyDistanceRms(src.rgb, _KeyColor.rgb) * 255.0;
    float m = orvikKeyToleranceMatte(d, _ColorTolerance, fade);
    fragColor = orvikKeyApply(src, _KeyColor.rgb, m, fade, _Invert == 1);
}
