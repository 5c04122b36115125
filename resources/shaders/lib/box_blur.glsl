// Box filters of the box blurs (cat4_blur/4_7_boxBlur/) and the mean blur (cat4_blur/4_9_avgblur/),
// and the layer-axis helpers of the box blurs.
//
// A box of radius r (in texels, r >= 0) is the window of 2 r + 1 texels centred on a texel: the
// centre and the texels at distance d = 1 .. floor(r) on each side weigh 1, the texels at distance
// floor(r) + 1 weigh frac(r); the weighted sum is divided by 2 r + 1. Reads are bilinear, two
// neighbouring texels per read, and every read is clamped to the centres of the edge texels, so
// the border pixels are repeated and a flat picture stays flat.

#ifndef ORVIK_BOX_SIDE_READS
#define ORVIK_BOX_SIDE_READS 12
#endif

// The reads of one side of a box of radius r: offsets (texels from the centre) and weights, their
// weights summing to r; returns how many. With at most maxReads reads the side is exact: texels d
// and d + 1 (d = 1, 3, 5, ...) are read together at d + w(d + 1) / (w(d) + w(d + 1)) with the weight
// w(d) + w(d + 1). A wider side is split into maxReads equal segments of (0.5, r + 0.5], each read at
// its middle and weighted by its length.
int orvikBoxSide(float r, int maxReads, out float offsets[ORVIK_BOX_SIDE_READS], out float weights[ORVIK_BOX_SIDE_READS]) {
    for (int j = 0; j < ORVIK_BOX_SIDE_READS; ++j) {
        offsets[j] = 0.0;
        weights[j] = 0.0;
    }
    r = max(r, 0.0);
    float whole = floor(r);
    float part = r - whole;
    int last = int(whole) + (part > 0.0 ? 1 : 0);
    int pairs = (last + 1) / 2;
    int limit = min(maxReads, ORVIK_BOX_SIDE_READS);
    if (pairs <= limit) {
        for (int j = 0; j < pairs; ++j) {
            float d = float(2 * j + 1);
            float a = d <= whole ? 1.0 : part;
            float b = d + 1.0 <= whole ? 1.0 : (d == whole ? part : 0.0);
            offsets[j] = d + b / (a + b);
            weights[j] = a + b;
        }
        return pairs;
    }
    float len = r / float(limit);
    for (int j = 0; j < limit; ++j) {
        offsets[j] = 0.5 + (float(j) + 0.5) * len;
        weights[j] = len;
    }
    return limit;
}

// The box along axis ((1, 0) or (0, 1)) of tex at uv from the side reads of orvikBoxSide (n of them)
// for radius r texels; texel = 1 / size.
vec4 orvikBoxReads(sampler2D tex, vec2 uv, vec2 texel, vec2 axis, float offsets[ORVIK_BOX_SIDE_READS],
                   float weights[ORVIK_BOX_SIDE_READS], int n, float r) {
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec2 stepUv = axis * texel;
    vec4 sum = texture(tex, clamp(uv, lo, hi));
    for (int j = 0; j < n; ++j) {
        vec2 d = stepUv * offsets[j];
        sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * weights[j];
    }
    return sum / (1.0 + 2.0 * max(r, 0.0));
}

// The box of radius r texels of tex along axis at uv.
vec4 orvikBoxAlong(sampler2D tex, vec2 uv, vec2 texel, vec2 axis, float r) {
    float offsets[ORVIK_BOX_SIDE_READS];
    float weights[ORVIK_BOX_SIDE_READS];
    int n = orvikBoxSide(r, ORVIK_BOX_SIDE_READS, offsets, weights);
    return orvikBoxReads(tex, uv, texel, axis, offsets, weights, n, r);
}

// The source radius of a box of `radius` pixels of the full-size picture: the larger of source and
// target along the axis is full size (texelSize = the source's _TexelSize, targetSize = the target's
// width and height).
float orvikBoxSourceRadius(vec4 texelSize, vec2 targetSize, vec2 axis, float radius) {
    float src = dot(axis, texelSize.zw);
    float dst = dot(axis, targetSize);
    return radius * src / max(src, dst);
}

// One box pass of the box blurs: radius pixels of the full-size picture along axis.
vec4 orvikBoxBlurPass(sampler2D tex, vec2 uv, vec4 texelSize, vec2 targetSize, vec2 axis, float radius) {
    return orvikBoxAlong(tex, uv, texelSize.xy, axis, orvikBoxSourceRadius(texelSize, targetSize, axis, radius));
}

// The mean of the square box of radius r texels (both axes, the sides of orvikBoxSide with at most
// maxReads reads, so (2 maxReads + 1)^2 reads at most) of tex at uv.
vec4 orvikBoxMean(sampler2D tex, vec2 uv, vec2 texel, float r, int maxReads) {
    float offsets[ORVIK_BOX_SIDE_READS];
    float weights[ORVIK_BOX_SIDE_READS];
    int n = orvikBoxSide(r, maxReads, offsets, weights);
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec4 sum = vec4(0.0);
    for (int iy = -n; iy <= n; ++iy) {
        float oy = iy == 0 ? 0.0 : sign(float(iy)) * offsets[abs(iy) - 1];
        float wy = iy == 0 ? 1.0 : weights[abs(iy) - 1];
        for (int ix = -n; ix <= n; ++ix) {
            float ox = ix == 0 ? 0.0 : sign(float(ix)) * offsets[abs(ix) - 1];
            float wx = ix == 0 ? 1.0 : weights[abs(ix) - 1];
            sum += texture(tex, clamp(uv + vec2(ox, oy) * texel, lo, hi)) * (wx * wy);
        }
    }
    float side = 1.0 + 2.0 * max(r, 0.0);
    return sum / (side * side);
}

// ---- the layer's axes ---------------------------------------------------------------------------
// The layer's corners in UV (y up): position1 = (bottom-left, top-left), position2 = (bottom-right,
// top-right), each corner two components.

vec2 orvikBoxLayerCentre(vec4 position1, vec4 position2) {
    return (position1.xy + position1.zw + position2.xy + position2.zw) * 0.25;
}

// The read point of a turn of the picture about the layer's centre: the pixel offset from the
// centre through `turn` (size = the target's width and height, so the turn is round in pixels).
vec2 orvikBoxTurnUv(vec2 uv, vec2 size, vec4 position1, vec4 position2, mat2 turn) {
    vec2 c = orvikBoxLayerCentre(position1, position2);
    return c + (turn * ((uv - c) * size)) / size;
}

// The turn that takes a picture into the axes of a layer rotated by angle (radians, clockwise on
// the canvas): the canvas point read for a point of the layer's frame; the way back is the turn by
// -angle.
mat2 orvikBoxTurnByAngle(float angle) {
    float c = cos(angle);
    float s = sin(angle);
    return mat2(c, -s, s, c);
}

// The layer's own rectangle (unrotated, about its centre) in UV of a target of `size` pixels:
// (min corner, max corner), shrunk by half a texel of the source (texel) so a clamped read takes
// the edge pixel itself.
vec4 orvikBoxLayerRect(vec4 position1, vec4 position2, vec2 size, vec2 texel) {
    vec2 c = orvikBoxLayerCentre(position1, position2);
    vec2 px = size;
    float w = length((position2.xy - position1.xy) * px);
    float h = length((position1.zw - position1.xy) * px);
    vec2 half_ = vec2(w, h) * 0.5 / px;
    vec2 lo = c - half_ + texel * 0.5;
    vec2 hi = c + half_ - texel * 0.5;
    return vec4(min(lo, c), max(hi, c));
}

// The picture with every pixel outside the layer's rectangle taken from the rectangle's nearest
// edge pixel (inside it, a plain read).
vec4 orvikBoxRepeatEdges(sampler2D tex, vec2 uv, vec4 rect) {
    return texture(tex, clamp(uv, rect.xy, rect.zw));
}
