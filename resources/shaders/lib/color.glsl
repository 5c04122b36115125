// Colour measures shared by the shaders (straight colours in [0, 1]).

// Luma with the Rec. 601 weights (luminance masks, matting masks).
float orvikLuma601(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// The luminosity and saturation model of the non-separable blend modes (Hue, Saturation,
// Color, Luminosity, Darker and Lighter colour): Lum with the weights 0.3, 0.59, 0.11, Sat the
// spread of the channels; SetLum moves a colour to a luminosity and clips it back into
// [0, 1] keeping that luminosity; SetSat rescales the channels to a spread.
float orvikBlendLum(vec3 c) { return dot(c, vec3(0.3, 0.59, 0.11)); }
vec3 orvikBlendClipColor(vec3 c) {
    float l = orvikBlendLum(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0) c = l + (c - l) * l / (l - n);
    if (x > 1.0) c = l + (c - l) * (1.0 - l) / (x - l);
    return c;
}
vec3 orvikBlendSetLum(vec3 c, float l) { return orvikBlendClipColor(c + (l - orvikBlendLum(c))); }
float orvikBlendSat(vec3 c) { return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b); }
vec3 orvikBlendSetSat(vec3 c, float s) {
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}
