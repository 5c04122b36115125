// The tint of the hue effects (cat3_colour/3_14_hue/): the luma of a pixel mapped between a colour
// for black and a colour for white, and the blend of the tint over the pixel by the number of a
// category-2 blend effect. Straight colours in [0, 1].
#include "lib/blend.glsl"

// l = Rec. 601 luma of c;
// t = clamp(0.5 + (l - 0.5) * 2^contrast, 0, 1)   (contrast 0 keeps the luma, -1 halves its spread
//                                                   about 0.5, 1 doubles it);
// m = clamp((black + (white - black) * t) * brightness, 0, 1)   (brightness is a gain, 1 keeps).
vec3 orvikHueTint(vec3 c, vec3 black, vec3 white, float contrast, float brightness) {
    float t = clamp(0.5 + (orvikLuma601(c) - 0.5) * exp2(contrast), 0.0, 1.0);
    return clamp(mix(black, white, t) * brightness, 0.0, 1.0);
}

// B(b, s) of the blend effect "2_<id>_0" (the numbers of the blend-mode lists): 0 normal, 10 darken,
// 11 multiply, 13 colour burn, 14 linear burn, 20 add (the sum, clamped to 1), 21 lighten,
// 22 screen, 24 colour dodge, 25 linear dodge, 30 overlay, 31 soft light, 32 hard light,
// 33 linear light, 34 vivid light, 35 pin light, 36 hard mix, 40 difference, 42 exclusion,
// 43 subtract; any other number is normal (s).
vec3 orvikHueTintBlend(int id, vec3 b, vec3 s) {
    int mode = 0;  // ZRBlendModeEnum number for orvikBlendMode; 0 gives s
    if (id == 10) mode = 6;
    else if (id == 11) mode = 2;
    else if (id == 13) mode = 14;
    else if (id == 14) mode = 15;
    else if (id == 20 || id == 25) mode = 16;
    else if (id == 21) mode = 10;
    else if (id == 22) mode = 1;
    else if (id == 24) mode = 9;
    else if (id == 30) mode = 3;
    else if (id == 31) mode = 8;
    else if (id == 32) mode = 4;
    else if (id == 33) mode = 5;
    else if (id == 34) mode = 7;
    else if (id == 35) mode = 18;
    else if (id == 36) mode = 19;
    else if (id == 40) mode = 20;
    else if (id == 42) mode = 21;
    else if (id == 43) mode = 22;
    return clamp(orvikBlendMode(mode, b, s), 0.0, 1.0);
}
