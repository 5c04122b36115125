// ETEffect_3_21_1_invertColor: colour inversion with alpha (invert_color.glsl), straight colour
// in 0..1, weighted by _Intensity (0 keeps, 1 inverts fully).
// Pass 0: each channel c of r, g, b and a with _Channel c = 1 becomes mix(c, 1 - c, _Intensity)
// (the RGB mode's mask leaves alpha out, the A mode inverts alpha alone).
// Pass 1: in HSL, _Channel x the hue (turned by _Intensity x 180 degrees, 1 gives the complement),
// y the saturation and z the lightness (mix(v, 1 - v, _Intensity)); alpha kept.
#property _InputTex texture black
#property _Mode int 0
#property _Intensity float 1
#property _Channel vector 1 1 1 0
#pass 0 blend=off
#include "invert_color.glsl"
void main() {
    fragColor = orvikInvertChannels(texture(_InputTex, v_uv), _Channel, _Intensity);
}
#pass 1 blend=off
#include "invert_color.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = vec4(orvikInvertHsl(c.rgb, _Channel, _Intensity), c.a);
}
