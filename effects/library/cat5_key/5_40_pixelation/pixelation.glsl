// The cells of the pixelation effects (cat5_key/5_40_pixelation/): a grid of `counts` (columns, rows;
// each at least 1, so a count below 1 gives one whole cell) laid over the target from its bottom-left
// corner; a fractional count leaves a part cell at the far edge. Every pixel of a cell shows
// the texel under the cell's centre; the sharpened form adds the difference between that texel
// and the mean of the four neighbouring cells' texels (rgb clamped to [0, 1], alpha kept).

// The texel of `tex` under uv (nearest, edge texels outside).
vec4 orvikPixelationTexel(sampler2D tex, vec2 uv) {
    ivec2 size = textureSize(tex, 0);
    ivec2 p = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), size - 1);
    return texelFetch(tex, p, 0);
}

vec4 orvikPixelationCells(sampler2D tex, vec2 uv, vec2 counts, bool sharpen) {
    vec2 n = max(counts, vec2(1.0));
    vec2 centre = (floor(uv * n) + 0.5) / n;
    vec4 c = orvikPixelationTexel(tex, centre);
    if (!sharpen) return c;
    vec2 d = 1.0 / n;
    vec4 mean = 0.25 * (orvikPixelationTexel(tex, centre + vec2(d.x, 0.0)) + orvikPixelationTexel(tex, centre - vec2(d.x, 0.0)) +
                        orvikPixelationTexel(tex, centre + vec2(0.0, d.y)) + orvikPixelationTexel(tex, centre - vec2(0.0, d.y)));
    return vec4(clamp(2.0 * c.rgb - mean.rgb, 0.0, 1.0), c.a);
}

// Square cells: `across` columns, rows by the target's width / height ratio.
vec2 orvikPixelationSquareCounts(float across, float ratioWtoH) {
    return vec2(across, across / max(ratioWtoH, 1e-6));
}
