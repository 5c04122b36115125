// Box filters of the box blurs (cat4_blur/4_7_boxBlur/) and the mean blur (cat4_blur/4_9_avgblur/),
// and the layer-axis helpers of the box blurs.
//
// A box of radius r (in texels, r >= 0) is the window of 2 r + 1 texels centred on a texel: the
// centre and the texels at distance d = 1 .. floor(r) on each side weigh 1, the texels at distance
// floor(r) + 1 weigh frac(r); the weighted sum is divided by 2 r + 1. Reads are bilinear, two
// neighbouring texels per read, and every read is clamped to the centres of the edge texels, so
// the border pixels are repeated and a flat picture stays flat.

// A shader that declares the box reads the code works out for each draw (ETBoxBlurShared.h)
//   #property _BoxReads vector 0 0 0 0      (inner pairs m, first inner offset, step, inner weight)
//   #property _BoxReadEnds vector 1 0 0 0   (centre weight, last offset, last weight, -)
// defines ORVIK_BOX_READ_UNIFORMS before including this file. Offsets are in texels along the
// pass's axis, the weights of all reads sum to 1. The reads rely on the sampler's edge clamping
// for the repeated border pixels: clamping each read to the centres of the edge texels gives the
// same bilinear result.
#ifdef ORVIK_BOX_READ_UNIFORMS

// The box along stepUv (one texel along the axis, in UV) of tex at uv: the centre, m pairs of
// reads at +-(first + j step) and the last pair at +-last.
vec4 orvikBoxReadsAlong(sampler2D tex, vec2 uv, vec2 stepUv) {
    vec4 sum = texture(tex, uv) * _BoxReadEnds.x;
    int m = int(_BoxReads.x + 0.5);
    vec2 d = stepUv * _BoxReads.y;
    vec2 step = stepUv * _BoxReads.z;
    vec4 inner = vec4(0.0);
    for (int j = 0; j < m; ++j) {
        inner += texture(tex, uv + d) + texture(tex, uv - d);
        d += step;
    }
    sum += inner * _BoxReads.w;
    if (_BoxReadEnds.z > 0.0) {
        vec2 e = stepUv * _BoxReadEnds.y;
        sum += (texture(tex, uv + e) + texture(tex, uv - e)) * _BoxReadEnds.z;
    }
    return sum;
}

// The mean of the square box of tex at uv: the reads of orvikBoxReadsAlong along x on each row
// the same reads pick along y (texel = 1 / size).
vec4 orvikBoxReadsSquare(sampler2D tex, vec2 uv, vec2 texel) {
    vec2 alongX = vec2(texel.x, 0.0);
    vec4 sum = orvikBoxReadsAlong(tex, uv, alongX) * _BoxReadEnds.x;
    int m = int(_BoxReads.x + 0.5);
    vec2 d = vec2(0.0, texel.y * _BoxReads.y);
    vec2 step = vec2(0.0, texel.y * _BoxReads.z);
    vec4 inner = vec4(0.0);
    for (int j = 0; j < m; ++j) {
        inner += orvikBoxReadsAlong(tex, uv + d, alongX) + orvikBoxReadsAlong(tex, uv - d, alongX);
        d += step;
    }
    sum += inner * _BoxReads.w;
    if (_BoxReadEnds.z > 0.0) {
        vec2 e = vec2(0.0, texel.y * _BoxReadEnds.y);
        sum += (orvikBoxReadsAlong(tex, uv + e, alongX) + orvikBoxReadsAlong(tex, uv - e, alongX)) * _BoxReadEnds.z;
    }
    return sum;
}
#endif

#ifndef ORVIK_BOX_SIDE_READS
#define ORVIK_BOX_SIDE_READS 12
#endif

// The reads of one side of a box of radius r, with at most maxReads reads: (reads, floor(r),
// frac(r), segment). An exact side (segment 0) reads texels d and d + 1 (d = 1, 3, 5, ...) together
// at d + w(d + 1) / (w(d) + w(d + 1)) with the weight w(d) + w(d + 1); a side that needs more than
// maxReads reads is split into maxReads equal segments of (0.5, r + 0.5], each read at its middle
// and weighted by its length. The weights of a side sum to r.
vec4 orvikBoxSideLayout(float r, int maxReads) {
    r = max(r, 0.0);
    float whole = floor(r);
    float part = r - whole;
    int last = int(whole) + (part > 0.0 ? 1 : 0);
    int pairs = (last + 1) / 2;
    if (pairs <= maxReads) return vec4(float(pairs), whole, part, 0.0);
    return vec4(float(maxReads), whole, part, r / float(maxReads));
}

// Read j (0 .. reads - 1) of a side: (offset in texels from the centre, weight).
vec2 orvikBoxSideRead(vec4 side, int j) {
    if (side.w > 0.0) return vec2(0.5 + (float(j) + 0.5) * side.w, side.w);
    float d = float(2 * j + 1);
    float a = d <= side.y ? 1.0 : side.z;
    float b = d + 1.0 <= side.y ? 1.0 : (d == side.y ? side.z : 0.0);
    return vec2(d + b / (a + b), a + b);
}

// The reads of one side as arrays (zero beyond the reads); returns how many.
int orvikBoxSide(float r, int maxReads, out float offsets[ORVIK_BOX_SIDE_READS], out float weights[ORVIK_BOX_SIDE_READS]) {
    vec4 side = orvikBoxSideLayout(r, min(maxReads, ORVIK_BOX_SIDE_READS));
    int n = int(side.x);
    for (int j = 0; j < ORVIK_BOX_SIDE_READS; ++j) {
        vec2 read = j < n ? orvikBoxSideRead(side, j) : vec2(0.0);
        offsets[j] = read.x;
        weights[j] = read.y;
    }
    return n;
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

// The box of radius r texels of tex along axis at uv, at most ORVIK_BOX_SIDE_READS reads per side.
vec4 orvikBoxAlong(sampler2D tex, vec2 uv, vec2 texel, vec2 axis, float r) {
    r = max(r, 0.0);
    vec4 side = orvikBoxSideLayout(r, ORVIK_BOX_SIDE_READS);
    int n = int(side.x);
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec2 stepUv = axis * texel;
    vec4 sum = texture(tex, clamp(uv, lo, hi));
    if (side.w == 0.0) {
        // Every pair but the last holds two whole texels: read at d + 0.5 with the weight 2.
        vec4 inner = vec4(0.0);
        for (int j = 0; j < n - 1; ++j) {
            vec2 d = stepUv * (float(2 * j) + 1.5);
            inner += texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi));
        }
        sum += inner * 2.0;
        if (n > 0) {
            vec2 read = orvikBoxSideRead(side, n - 1);
            vec2 d = stepUv * read.x;
            sum += (texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi))) * read.y;
        }
    } else {
        vec4 spread = vec4(0.0);
        for (int j = 0; j < n; ++j) {
            vec2 d = stepUv * orvikBoxSideRead(side, j).x;
            spread += texture(tex, clamp(uv + d, lo, hi)) + texture(tex, clamp(uv - d, lo, hi));
        }
        sum += spread * side.w;
    }
    return sum / (1.0 + 2.0 * r);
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

// The mean of the square box of radius r texels (both axes, the sides of orvikBoxSideLayout with at
// most maxReads reads, so (2 maxReads + 1)^2 reads at most) of tex at uv.
vec4 orvikBoxMean(sampler2D tex, vec2 uv, vec2 texel, float r, int maxReads) {
    r = max(r, 0.0);
    vec4 side = orvikBoxSideLayout(r, maxReads);
    int n = int(side.x);
    vec2 lo = texel * 0.5;
    vec2 hi = vec2(1.0) - texel * 0.5;
    vec4 sum = vec4(0.0);
    for (int iy = -n; iy <= n; ++iy) {
        vec2 ry = iy == 0 ? vec2(0.0, 1.0) : orvikBoxSideRead(side, abs(iy) - 1);
        float oy = iy < 0 ? -ry.x : ry.x;
        vec4 row = vec4(0.0);
        for (int ix = -n; ix <= n; ++ix) {
            vec2 rx = ix == 0 ? vec2(0.0, 1.0) : orvikBoxSideRead(side, abs(ix) - 1);
            float ox = ix < 0 ? -rx.x : rx.x;
            row += texture(tex, clamp(uv + vec2(ox, oy) * texel, lo, hi)) * rx.y;
        }
        sum += row * ry.y;
    }
    float width = 1.0 + 2.0 * r;
    return sum / (width * width);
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
