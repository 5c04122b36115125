// Duotone: the layer split between a shadow and a highlight colour by its Rec. 601 luma.
// Needs lib/color.glsl. t = luma^(balance1 * balance2) is the highlight share (balance1 below 1
// moves the split towards the highlight, balance2 above 1 towards the shadow); the highlight
// colour covers t * opacityH of the pixel and the shadow colour (1 - t) * opacityS; alpha kept.
vec4 orvikDuotone(vec4 s, vec3 highlight, float opacityH, vec3 shadow, float opacityS, float balance1, float balance2) {
    float t = pow(clamp(orvikLuma601(s.rgb), 0.0, 1.0), max(balance1 * balance2, 1e-4));
    float wh = t * clamp(opacityH, 0.0, 1.0);
    float ws = (1.0 - t) * clamp(opacityS, 0.0, 1.0);
    return vec4(s.rgb + wh * (highlight - s.rgb) + ws * (shadow - s.rgb), s.a);
}
