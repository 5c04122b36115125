// Box filters of the box blurs (cat4_blur/4_7_boxBlur/) and the mean blur (cat4_blur/4_9_avgblur/),
// and the layer-axis helpers of the box blurs.
//
// A box of radius r (in texels, r >= 0) is the window of 2 r + 1 texels centred on a texel: the
// centre and the texels at distance d = 1 .. floor(r) on each side weigh 1, the texels at distance
// floor(r) + 1 weigh frac(r); the weighted sum is divided by 2 r + 1. Reads are bilinear, two
// neighbouring texels per read (ETBoxReads.h works them out), so the border pixels are repeated
// and a flat picture stays flat.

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
