// The water-reflection passes share the strip's share f = _StripRatio of the working height:
// uv.y (bottom-up) below f is water, and inside the strip s = uv.y / f runs from the viewer (0)
// to the water line (1).
#ifndef ORVIK_WATER_OPACITY
#define ORVIK_WATER_OPACITY 0
#endif
// The picture row that the strip row s mirrors: the water line reflects the row just above it,
// the strip's bottom the row min(f, 1 - f) higher.
float orvikWaterMirrorRow(float s, float f) {
    return min(f + (1.0 - s) * min(f, 1.0 - f), 1.0);
}
// The reflection dims toward the viewer by the fade (0: not at all; 0.5: to nothing).
float orvikWaterFade(float s, float fade) {
    return clamp(1.0 - (1.0 - s) * 2.0 * fade, 0.0, 1.0);
}
