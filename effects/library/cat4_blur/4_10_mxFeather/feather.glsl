// Feathered edge: the layer colour scaled by the coverage of a soft mask. color is premultiplied
// RGBA in 0..1, maskAlpha the mask's alpha in 0..1; the result is color * maskAlpha (all four
// channels), so the layer fades out where the blurred mask fades.
vec4 orvikFeatherEdge(vec4 color, float maskAlpha) {
    return color * clamp(maskAlpha, 0.0, 1.0);
}
