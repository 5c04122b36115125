// The four-colour families (3_24 sunlight, 3_25 and 3_26 gradients): the colours of four points
// blended by inverse squared distance. A point's weight is its scale over its squared distance to
// the pixel (x measured in heights: times width / height), so each point's colour holds at the
// point and the colours meet smoothly between them. A scale 0 takes the point out; with every
// scale 0 the result is transparent black.
float orvikFourColourWeight(vec2 uv, vec2 point, float ratioWtoH, float scale) {
    vec2 d = (uv - point) * vec2(ratioWtoH, 1.0);
    return scale / (dot(d, d) + 1e-6);
}

vec4 orvikFourColour(vec2 uv, float ratioWtoH, vec2 p1, vec2 p2, vec2 p3, vec2 p4, vec4 c1, vec4 c2, vec4 c3,
                     vec4 c4, vec4 scales) {
    vec4 w = vec4(orvikFourColourWeight(uv, p1, ratioWtoH, scales.x), orvikFourColourWeight(uv, p2, ratioWtoH, scales.y),
                  orvikFourColourWeight(uv, p3, ratioWtoH, scales.z), orvikFourColourWeight(uv, p4, ratioWtoH, scales.w));
    float total = w.x + w.y + w.z + w.w;
    if (total <= 0.0) return vec4(0.0);
    return (w.x * c1 + w.y * c2 + w.z * c3 + w.w * c4) / total;
}

// "_Intensity": the gradient mixed over what lies beneath (the input, or transparent black),
// beyond 1 pushed past the gradient, clamped to 0..1.
vec4 orvikFourColourMix(vec4 beneath, vec4 gradient, float intensity) {
    return clamp(mix(beneath, gradient, intensity), 0.0, 1.0);
}
