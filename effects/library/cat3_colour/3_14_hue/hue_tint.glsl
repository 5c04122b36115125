// The tint of the hue effects (cat3_colour/3_14_hue/): the luma of a pixel mapped between a colour
// for black and a colour for white, and the blend of the tint over the pixel by the number of a
// category-2 blend effect (lib/blend.glsl's orvikBlendByEffectNumber). Straight colours in [0, 1].
#include "lib/blend.glsl"

// l = Rec. 601 luma of c;
// t = clamp(0.5 + (l - 0.5) * 2^contrast, 0, 1)   (contrast 0 keeps the luma, -1 halves its spread
//                                                   about 0.5, 1 doubles it);
// m = clamp((black + (white - black) * t) * brightness, 0, 1)   (brightness is a gain, 1 keeps).
vec3 orvikHueTint(vec3 c, vec3 black, vec3 white, float contrast, float brightness) {
    float t = clamp(0.5 + (orvikLuma601(c) - 0.5) * exp2(contrast), 0.0, 1.0);
    return clamp(mix(black, white, t) * brightness, 0.0, 1.0);
}
