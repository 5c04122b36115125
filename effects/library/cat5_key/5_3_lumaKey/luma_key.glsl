// The luma keys of cat5_key/5_3_lumaKey/: a pixel is keyed out (made transparent) by its Rec. 601 luma
// on the 0..255 scale, compared with a threshold and a tolerance on the same scale.
// Key types: 0 keys out what is brighter than the threshold, 1 what is darker, 2 what lies in the
// band of width `tolerance` centred on the threshold (|luma - threshold| < tolerance / 2), 3 what
// lies outside that band. The result's alpha is the input's alpha times the kept share (0 or 1),
// inverted first when `invertKeep` is set; a pixel left with alpha 0 has no colour to keep and
// becomes transparent black (0, 0, 0, 0), any other keeps its straight colour.

float orvikLumaKeyKeep(int type, float luma, float threshold, float tolerance) {
    if (type == 0) return luma > threshold ? 0.0 : 1.0;
    if (type == 1) return luma < threshold ? 0.0 : 1.0;
    bool inBand = abs(luma - threshold) < 0.5 * tolerance;
    if (type == 2) return inBand ? 0.0 : 1.0;
    return inBand ? 1.0 : 0.0;
}

vec4 orvikLumaKey(sampler2D tex, vec2 uv, int type, float threshold, float tolerance, bool invertKeep) {
    vec4 c = texture(tex, uv);
    float keep = orvikLumaKeyKeep(type, orvikLuma601(c.rgb) * 255.0, threshold, tolerance);
    if (invertKeep) keep = 1.0 - keep;
    float a = c.a * keep;
    return a > 0.0 ? vec4(c.rgb, a) : vec4(0.0);
}
