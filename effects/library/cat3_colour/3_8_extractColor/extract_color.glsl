// Channel extraction (cat3_colour/3_8_extractColor/). Needs lib/color.glsl.
//
// Modes 0..4 give one value v: the red, green, blue or alpha channel (0..3) or the Rec. 601 luma of
// the colour (4). A single channel is written as v in all four channels, so an R8 target holds v
// and an RGBA target gives v through any channel. Mode 5 spreads the red channel of a
// single-channel input to RGB with alpha 1: (r, r, r, 1).

float orvikExtractValue(vec4 s, int mode) {
    if (mode == 4) return orvikLuma601(s.rgb);
    return s[mode];
}

// Straight: modes 0..4 as (v, v, v, v), mode 5 as (r, r, r, 1).
vec4 orvikExtract(vec4 s, int mode) {
    if (mode == 5) return vec4(vec3(s.r), 1.0);
    return vec4(orvikExtractValue(s, mode));
}

// Premultiplied by alpha: the colour values of modes 0, 1, 2 and 4 are taken from the input
// premultiplied by its alpha (r a, g a, b a, luma(rgb) a), alpha itself (mode 3) stays a; mode 5
// has alpha 1, so it is (r, r, r, 1); mode 6 is white at alpha r, premultiplied: (r, r, r, r).
vec4 orvikExtractPremultiplied(vec4 s, int mode) {
    if (mode == 6) return vec4(s.r);
    if (mode == 5 || mode == 3) return orvikExtract(s, mode);
    return vec4(orvikExtractValue(s, mode) * s.a);
}
