// ETEffect_5_2_1_colorKey: the input keyed by "_KeyColor" (color_key.glsl). A pixel whose
// largest channel difference from the key colour is within "_ColorTolerance" (8-bit levels) is
// transparent: the alpha is the matte. "_Fade" 1 makes the matte a ramp from the tolerance to
// twice it plus one level and takes the key colour's share out of the partly kept pixels;
// "_Invert" 1 keeps the key colour and removes the rest.
#property _InputTex texture black
#property _KeyColor color 0 0 1 0
#property _ColorTolerance int 0
#property _EdgeThin int 0
#property _EdgeFeather int 0
#property _Fade int 0
#property _Invert int 0
#pass 0 blend=off
#include "color_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    bool fade = _Fade == 1;
    float d = orvikKeyDistanceMax(src.rgb, _KeyColor.rgb);
    float m = orvikKeyToleranceMatte(d, float(_ColorTolerance), fade);
    fragColor = orvikKeyApply(src, _KeyColor.rgb, m, fade, _Invert == 1);
}
