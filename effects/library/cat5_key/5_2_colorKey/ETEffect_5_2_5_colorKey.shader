// ETEffect_5_2_5_colorKey: the single-pass colour key (color_key.glsl). d is the root mean
// square of the channel differences from "_KeyColor" (0..1); the matte ramps linearly from 0 at
// d = "_Threshold" to 1 at d = "_Threshold" + "_Feather", and multiplies the input's alpha.
// "_Invert" 1 keeps the key colour instead; "_Fade" 1 takes the key colour's share out of the
// partly kept pixels.
#property _InputTex texture black
#property _KeyColor color 0 1 0 0
#property _Threshold float 0.1
#property _Feather float 0.05
#property _Invert int 0
#property _Fade int 0
#pass 0 blend=off
#include "color_key.glsl"
void main() {
    vec4 src = texture(_InputTex, v_uv);
    // Most pixels lie beyond the feather: kept as they are (or cleared, inverted) without the ramp.
    vec3 diff = src.rgb - _KeyColor.rgb;
    float far = _Threshold + max(_Feather, 1e-4);
    if (dot(diff, diff) >= 3.0 * far * far) {
        fragColor = _Invert == 1 ? vec4(src.rgb, 0.0) : src;
        return;
    }
    float d = orvikKeyDistanceRms(src.rgb, _KeyColor.rgb);
    float m = orvikKeyFeatherMatte(d, _Threshold, _Feather);
    fragColor = orvikKeyApply(src, _KeyColor.rgb, m, _Fade == 1, _Invert == 1);
}
