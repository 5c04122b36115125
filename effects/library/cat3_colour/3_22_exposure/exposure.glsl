// Exposure of the exposure effects (cat3_colour/3_22_exposure/). Values are straight (not
// premultiplied) channel values in 0..1; the render target clamps the result.
//
// orvikExposureStops: x * 2^stops (stops in photographic stops: +1 doubles, -1 halves).
vec3 orvikExposureStops(vec3 x, float stops) { return x * exp2(stops); }

// orvikGammaExposure: pow(max(x * 2^exposure + offset, 0), 1 / gamma), with gamma kept at
// 0.0001 or more so a gamma of 0 cannot divide by zero. (0, 0, 1) leaves x unchanged.
vec4 orvikGammaExposure(vec4 x, float exposure, float offset, float gamma) {
    return pow(max(x * exp2(exposure) + offset, vec4(0.0)), vec4(1.0 / max(gamma, 0.0001)));
}
