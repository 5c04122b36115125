// Unsharp masking of cat4_blur/4_2_aeUnsharpenMask/, on the stored channel values (0..1).
// Threshold mask: m = 1 where the largest channel difference |x - blurred| in whole 8-bit levels
// (x 255, rounded to the nearest level) is above the threshold (0..255 levels), else 0; written as
// grey with alpha 1.
// Sharpened layer: rgb' = clamp(x + amount / 100 * w * (x - blurred), 0, 1) with the weight w
// (the red channel of the blurred mask, or a fixed 0.5); alpha is the layer's. Where the layer
// equals its blur (flat areas) the difference is 0 and the layer is unchanged.

float orvikUnsharpMaskValue(vec4 x, vec4 blurred, float thresholdLevels) {
    vec3 d = floor(abs(x.rgb - blurred.rgb) * 255.0 + 0.5);
    return max(d.r, max(d.g, d.b)) > thresholdLevels ? 1.0 : 0.0;
}

vec4 orvikUnsharpMask(vec4 x, vec4 blurred, float thresholdLevels) {
    float m = orvikUnsharpMaskValue(x, blurred, thresholdLevels);
    return vec4(m, m, m, 1.0);
}

vec4 orvikUnsharpSharpen(vec4 x, vec4 blurred, float weight, float amountPercent) {
    return vec4(clamp(x.rgb + amountPercent / 100.0 * weight * (x.rgb - blurred.rgb), 0.0, 1.0), x.a);
}
