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

// Colour spaces. Hue in [0, 1) (0 red, 1/3 green, 2/3 blue); a grey has hue and saturation 0.
// HSV: value = the largest channel, saturation = spread / value.
vec3 orvikRgbToHsv(vec3 c) {
    float x = max(max(c.r, c.g), c.b);
    float n = min(min(c.r, c.g), c.b);
    float d = x - n;
    float h = 0.0;
    if (d > 0.0) {
        if (x == c.r) h = (c.g - c.b) / d;
        else if (x == c.g) h = 2.0 + (c.b - c.r) / d;
        else h = 4.0 + (c.r - c.g) / d;
        h = fract(h / 6.0);
    }
    return vec3(h, x > 0.0 ? d / x : 0.0, x);
}
vec3 orvikHsvToRgb(vec3 hsv) {
    vec3 k = clamp(abs(fract(hsv.x + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    return hsv.z * mix(vec3(1.0), k, hsv.y);
}
// HSL: lightness = the mean of the largest and smallest channel, saturation = spread / (1 - |2l - 1|).
vec3 orvikRgbToHsl(vec3 c) {
    float x = max(max(c.r, c.g), c.b);
    float n = min(min(c.r, c.g), c.b);
    float l = 0.5 * (x + n);
    float d = x - n;
    float s = d > 0.0 ? d / (1.0 - abs(2.0 * l - 1.0)) : 0.0;
    return vec3(orvikRgbToHsv(c).x, s, l);
}
vec3 orvikHslToRgb(vec3 hsl) {
    vec3 k = clamp(abs(fract(hsl.x + vec3(0.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
    float chroma = (1.0 - abs(2.0 * hsl.z - 1.0)) * hsl.y;
    return hsl.z + chroma * (k - 0.5);
}
// YUV as full-range Rec. 601 YCbCr: y the luma, u (Cb) and v (Cr) centred on 0.5.
vec3 orvikRgbToYuv(vec3 c) {
    float y = orvikLuma601(c);
    return vec3(y, 0.5 + (c.b - y) * (0.5 / 0.886), 0.5 + (c.r - y) * (0.5 / 0.701));
}
vec3 orvikYuvToRgb(vec3 yuv) {
    float y = yuv.x, u = yuv.y - 0.5, v = yuv.z - 0.5;
    return vec3(y + 1.402 * v, y - 0.344136 * u - 0.714136 * v, y + 1.772 * u);
}
