// Line grids: lines every `spacing` units (units of the output height, x made pixel-true by the
// width-to-height ratio) through an anchor, `width` wide, softened over `feather` beyond their
// edge. A spacing of 0 or less is all line.

// Coverage by the lines across one axis, at distance d from the anchor along it.
float orvikGridAxisCoverage(float d, float spacing, float width, float feather) {
    if (spacing <= 0.0) return 1.0;
    float dist = abs(fract(d / spacing + 0.5) - 0.5) * spacing;  // to the nearest line
    float halfWidth = 0.5 * width;
    if (feather <= 0.0) return dist <= halfWidth ? 1.0 : 0.0;
    return 1.0 - smoothstep(halfWidth, halfWidth + feather, dist);
}

// Coverage by the vertical lines (columns spaced spacing.x) and horizontal lines (rows spaced
// spacing.y) at the texture coordinate uv.
float orvikGridCoverage(vec2 uv, vec2 anchor, float ratio, vec2 spacing, float width, float feather) {
    vec2 p = (uv - anchor) * vec2(ratio > 0.0 ? ratio : 1.0, 1.0);
    return max(orvikGridAxisCoverage(p.x, spacing.x, width, feather),
               orvikGridAxisCoverage(p.y, spacing.y, width, feather));
}

// The cell colour under the line colour by the line coverage.
vec4 orvikGridColour(vec4 cellColour, vec4 lineColour, float coverage) { return mix(cellColour, lineColour, coverage); }
