// The separable bokeh blurs of cat4_blur/4_4_bokehBlur/: a kernel split into components
// M(x, y) = sum_i U(x, i) W(i, i) VT(i, y), each applied as one horizontal and one vertical pass,
// the components summed, all in a gamma space (the image raised to the power e before, the sum
// to 1 / e after).
//
// The kernel texture holds four floats per texel; the texel of raw-data row r, column c (texelFetch
// at ivec2(c, r)) is (U(r, c), W(r, c), VT(r, c), 0). So component i's horizontal profile is
// U(x, i) over the texture's rows, its weight W(i, i) the diagonal, its vertical profile VT(i, y)
// over the columns: a kernel texture of W columns and H rows has H horizontal and W vertical taps.
//
// Tap x of n lies (x - (n - 1) / 2) steps from the pixel, and the pass adds U(x, i) times the
// source read that many steps back: a convolution, so one bright pixel comes out in the kernel's
// own shape, kernel x along +x and kernel row y along +y of the texture.
#include "lib/color.glsl"

const int ORVIK_BOKEH_MAX_TAPS = 256;

float orvikBokehU(sampler2D kernel, int x, int i) { return texelFetch(kernel, ivec2(i, x), 0).r; }
float orvikBokehWeight(sampler2D kernel, int i) { return texelFetch(kernel, ivec2(i, i), 0).g; }
float orvikBokehVT(sampler2D kernel, int i, int y) { return texelFetch(kernel, ivec2(y, i), 0).b; }

// axis turned by the angle whose cosine and sine are cosSin; a zero pair turns nothing.
vec2 orvikBokehTurn(vec2 axis, vec2 cosSin) {
    if (dot(cosSin, cosSin) < 1e-12) return axis;
    return vec2(axis.x * cosSin.x - axis.y * cosSin.y, axis.x * cosSin.y + axis.y * cosSin.x);
}

// The step between two taps, in uv of an image of sizePx pixels: spacingPx pixels along axis
// ((1, 0) for the horizontal profile, (0, 1) for the vertical one) turned by cosSin.
vec2 orvikBokehStep(vec2 axis, float spacingPx, vec2 cosSin, vec2 sizePx) {
    return orvikBokehTurn(axis, cosSin) * spacingPx / sizePx;
}

// Taps more than a pixel apart would leave a point's image a grid of separate dots: such a tap
// reads the mean of m sub-taps spread evenly over its own step (a box one step wide about it), at
// most half a pixel apart while that takes at most 32 of them (m = ceil(2 |step|), never below
// ceil(|step|)). Up to a pixel (and a thousandth, for steps that are a pixel up to rounding) a tap
// is one bilinear read. The sub-taps keep the profile's total weight.
const float ORVIK_BOKEH_FILLED_STEP = 1.001;
int orvikBokehSubTaps(float stepPx) {
    if (!(stepPx > ORVIK_BOKEH_FILLED_STEP)) return 1;
    return max(min(int(ceil(2.0 * stepPx)), 32), int(ceil(stepPx)));
}

// The read of one tap at uv whose step is stepUv, over m sub-taps (orvikBokehSubTaps).
vec4 orvikBokehTap(sampler2D src, vec2 uv, vec2 stepUv, int m) {
    if (m <= 1) return texture(src, uv);
    vec4 sum = vec4(0.0);
    for (int j = 0; j < m; ++j) sum += texture(src, uv - ((float(j) + 0.5) / float(m) - 0.5) * stepUv);
    return sum / float(m);
}

// The horizontal pass of component i: sum over x < taps of U(x, i) src(uv - (x - (taps - 1) / 2) stepUv),
// each read filled over its step when the step is longer than a pixel of src.
vec4 orvikBokehHorizontal(sampler2D src, vec2 uv, sampler2D kernel, int i, int taps, vec2 stepUv) {
    int n = clamp(taps, 0, ORVIK_BOKEH_MAX_TAPS);
    int m = orvikBokehSubTaps(length(stepUv * vec2(textureSize(src, 0))));
    float centre = float(n - 1) * 0.5;
    vec4 sum = vec4(0.0);
    for (int x = 0; x < n; ++x)
        sum += orvikBokehU(kernel, x, i) * orvikBokehTap(src, uv - (float(x) - centre) * stepUv, stepUv, m);
    return sum;
}

// The vertical pass of component i: W(i, i) times the sum over y < taps of
// VT(i, y) src(uv - (y - (taps - 1) / 2) stepUv), filled as the horizontal pass.
vec4 orvikBokehVertical(sampler2D src, vec2 uv, sampler2D kernel, int i, int taps, vec2 stepUv) {
    int n = clamp(taps, 0, ORVIK_BOKEH_MAX_TAPS);
    int m = orvikBokehSubTaps(length(stepUv * vec2(textureSize(src, 0))));
    float centre = float(n - 1) * 0.5;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < n; ++y)
        sum += orvikBokehVT(kernel, i, y) * orvikBokehTap(src, uv - (float(y) - centre) * stepUv, stepUv, m);
    return orvikBokehWeight(kernel, i) * sum;
}

// The same two passes with the per-draw work done once per vertex: a pass whose vertex stage is
// orvikBokehProfileVertex and whose fragment is orvikBokehProfilePass, the step between taps given
// in pixels of the source. The component loop (ETBokehKernel::RunComponents with tap steps) picks
// one of three layouts per draw by keyword ("#keywords ORVIK_BOKEH_TEXEL_TAPS
// ORVIK_BOKEH_LONG_PROFILE" in the shader), so that no fragment carries a branch between them:
//  - ORVIK_BOKEH_TEXEL_TAPS, for a step along the texture's x or y axis whose taps reach at most
//    ORVIK_BOKEH_FLAT_TAPS whole texels: the taps' bilinear reads folded into whole-texel reads.
//    Tap k lies t_k = (k - centre) s texels back and weighs max(0, 1 - |d + t_k|) on texel d, so
//    the pass reads the 2 J + 1 texels d = -J .. J (J = floor(centre |s|) + 1) with the weights
//    summed per texel: the bilinear result (over a source of the target's size) at a whole read a
//    tap; a step longer than a pixel folds each tap's sub-taps the same way (J = floor((centre +
//    1/2) |s|) + 1), so short kernels keep the whole-texel reads however far apart their taps;
//  - no keyword: up to ORVIK_BOKEH_FLAT_TAPS taps at most a pixel apart read bilinearly along the
//    (turned) step;
//  - ORVIK_BOKEH_LONG_PROFILE, for kernels of more taps, and for other taps more than a pixel
//    apart (which it fills): the profile read from the kernel texture in the fragment
//    (orvikBokehHorizontal, orvikBokehVertical).
// The profile values (the vertical ones with the weight W(i, i) taken in) travel as flat varyings.
const int ORVIK_BOKEH_FLAT_TAPS = 32;
#ifdef ORVIK_VERTEX
#define ORVIK_BOKEH_VARYING out
#else
#define ORVIK_BOKEH_VARYING in
#endif
flat ORVIK_BOKEH_VARYING vec4 v_orvikBokehProfile[8];
// Whole texels: (axis, J, 2 J + 1); otherwise (step in uv, centre tap, tap count).
flat ORVIK_BOKEH_VARYING vec4 v_orvikBokehStep;

#ifdef ORVIK_VERTEX
// The shared quad's vertex, with the reads of component i (vertical: VT(i, y) W(i, i), else
// U(x, i)) of a source of sizePx pixels, stepPx pixels between taps.
void orvikBokehProfileVertex(sampler2D kernel, int i, int taps, vec2 stepPx, vec2 sizePx, bool vertical) {
    gl_Position = _MatrixVP * (orvik_ObjectToWorld() * vec4(a_position, 1.0));
    v_uv = a_uv;
    v_color = a_color;
    int n = clamp(taps, 0, ORVIK_BOKEH_MAX_TAPS);
    float centre = float(n - 1) * 0.5;
    float weight = vertical ? orvikBokehWeight(kernel, i) : 1.0;
    float profile[ORVIK_BOKEH_FLAT_TAPS];
    for (int k = 0; k < ORVIK_BOKEH_FLAT_TAPS; ++k)
        profile[k] = k < n ? weight * (vertical ? orvikBokehVT(kernel, i, k) : orvikBokehU(kernel, k, i)) : 0.0;
#ifdef ORVIK_BOKEH_TEXEL_TAPS
    bool alongX = abs(stepPx.y) < 1e-4;
    float s = alongX ? stepPx.x : stepPx.y;
    // A step longer than a pixel: each tap the mean of its m sub-taps (orvikBokehTap), which
    // reach half a step further out.
    int m = orvikBokehSubTaps(abs(s));
    float reach = m > 1 ? (centre + 0.5) * abs(s) : centre * abs(s);
    int J = min(int(floor(reach)) + 1, (ORVIK_BOKEH_FLAT_TAPS - 1) / 2);
    float p[ORVIK_BOKEH_FLAT_TAPS];
    for (int j = 0; j < ORVIK_BOKEH_FLAT_TAPS; ++j) {
        float d = float(j - J), w = 0.0;
        for (int k = 0; k < ORVIK_BOKEH_FLAT_TAPS; ++k) {
            if (profile[k] == 0.0) continue;
            float t = d + (float(k) - centre) * s, spread = 0.0;
            for (int q = 0; q < m; ++q) spread += max(0.0, 1.0 - abs(t + ((float(q) + 0.5) / float(m) - 0.5) * s));
            w += profile[k] * spread / float(m);
        }
        p[j] = j <= 2 * J ? w : 0.0;
    }
    v_orvikBokehStep = vec4(alongX ? vec2(1.0, 0.0) : vec2(0.0, 1.0), float(J), float(2 * J + 1));
    for (int q = 0; q < 8; ++q) v_orvikBokehProfile[q] = vec4(p[4 * q], p[4 * q + 1], p[4 * q + 2], p[4 * q + 3]);
#else
    v_orvikBokehStep = vec4(stepPx / sizePx, centre, float(n));
    for (int q = 0; q < 8; ++q)
        v_orvikBokehProfile[q] = vec4(profile[4 * q], profile[4 * q + 1], profile[4 * q + 2], profile[4 * q + 3]);
#endif
}
#else
vec4 orvikBokehTexel(sampler2D src, ivec2 p, ivec2 last) { return texelFetch(src, clamp(p, ivec2(0), last), 0); }

// The pass of component i: what orvikBokehVertical (vertical) or orvikBokehHorizontal computes
// with the step and tap count given to the vertex stage.
vec4 orvikBokehProfilePass(sampler2D src, vec2 uv, sampler2D kernel, int i, bool vertical) {
    int n = int(v_orvikBokehStep.w);
    vec4 sum = vec4(0.0);
#if defined(ORVIK_BOKEH_LONG_PROFILE)
    sum = vertical ? orvikBokehVertical(src, uv, kernel, i, n, v_orvikBokehStep.xy)
                   : orvikBokehHorizontal(src, uv, kernel, i, n, v_orvikBokehStep.xy);
#elif defined(ORVIK_BOKEH_TEXEL_TAPS)
    ivec2 size = textureSize(src, 0), last = size - ivec2(1);
    ivec2 p = clamp(ivec2(floor(uv * vec2(size))), ivec2(0), last);
    ivec2 axis = ivec2(v_orvikBokehStep.xy);
    ivec2 first = p - axis * int(v_orvikBokehStep.z);
    for (int q = 0; q < 8; ++q) {
        if (4 * q >= n) break;
        vec4 w = v_orvikBokehProfile[q];
        ivec2 at = first + axis * (4 * q);
        sum += w.x * orvikBokehTexel(src, at, last) + w.y * orvikBokehTexel(src, at + axis, last) +
               w.z * orvikBokehTexel(src, at + 2 * axis, last) + w.w * orvikBokehTexel(src, at + 3 * axis, last);
    }
#else
    vec2 stepUv = v_orvikBokehStep.xy;
    for (int q = 0; q < 8; ++q) {
        if (4 * q >= n) break;
        vec4 w = v_orvikBokehProfile[q];
        vec2 at = uv - (float(4 * q) - v_orvikBokehStep.z) * stepUv;
        sum += w.x * texture(src, at) + w.y * texture(src, at - stepUv) + w.z * texture(src, at - 2.0 * stepUv) +
               w.w * texture(src, at - 3.0 * stepUv);
    }
#endif
    return sum;
}
#endif

// The colour mapped back from the gamma space: rgb to the power invExposure (negative sums,
// which a truncated kernel can leave, count as 0), alpha clamped to [0, 1].
vec4 orvikBokehUnmap(vec4 c, float invExposure) {
    return vec4(pow(max(c.rgb, vec3(0.0)), vec3(invExposure)), clamp(c.a, 0.0, 1.0));
}

// The combining pass: the running sum a plus the component c; with an exposure above 0 the last
// sum, mapped back by it (orvikBokehUnmap).
vec4 orvikBokehSum(vec4 a, vec4 c, float exposure) {
    vec4 s = a + c;
    return exposure > 0.0 ? orvikBokehUnmap(s, exposure) : s;
}

// The share of a pixel of luma l that the highlight boost lifts: 1 at and above the highlight
// threshold, 0 below the shadow threshold, and in between a smooth ramp that starts at the
// threshold itself for a softness of 0 (a hard cut) and at the shadow threshold for 1.
float orvikBokehHighlight(float l, float threshold, float shadow, float softness) {
    float lo = mix(threshold, shadow, clamp(softness, 0.0, 1.0));
    float w = lo < threshold ? smoothstep(lo, threshold, l) : step(threshold, l);
    return w * step(shadow, l);
}

// The layer image prepared for the blur (straight colour in, floats out): rgb to the power
// exposure, times 1 + 4 brightness w with w the highlight share of its Rec. 601 luma; alpha kept.
vec4 orvikBokehPrefilter(vec4 colour, float exposure, float brightness, float threshold, float shadow,
                         float softness) {
    vec3 c = max(colour.rgb, vec3(0.0));
    float w = orvikBokehHighlight(orvikLuma601(c), threshold, shadow, softness);
    return vec4(pow(c, vec3(exposure)) * (1.0 + 4.0 * brightness * w), colour.a);
}

// Reads over the footprint of a working texel: a target of targetSize texels drawn from a source
// of srcSize takes n x n bilinear reads a texel, each spanning two source texels, n = ceil(source
// side / target side / 2) from 1 to 8, spread evenly over the texel (orvikBokehAreaPoint gives
// read (x, y) of the texel at fragCoord, in uv), so that every source pixel of the footprint
// counts and a working image much smaller than the layer still holds its small highlights; a
// target at least half as large as its source takes one read at the texel's centre.
ivec2 orvikBokehAreaReads(vec2 srcSize, vec2 targetSize) {
    return clamp(ivec2(ceil(srcSize / targetSize * 0.5 - 1e-3)), ivec2(1), ivec2(8));
}
vec2 orvikBokehAreaPoint(vec2 fragCoord, vec2 targetSize, ivec2 n, int x, int y) {
    return (floor(fragCoord) + (vec2(x, y) + 0.5) / vec2(n)) / targetSize;
}

// orvikBokehPrefilter of the layer over the footprint of the working texel at fragCoord: the mean
// of the prepared reads, each premultiplied by its alpha first when `premultiplied`.
vec4 orvikBokehPrefilterArea(sampler2D layer, vec2 layerSize, vec2 fragCoord, vec2 targetSize, float exposure,
                             float brightness, float threshold, float shadow, float softness, bool premultiplied) {
    ivec2 n = orvikBokehAreaReads(layerSize, targetSize);
    vec4 sum = vec4(0.0);
    for (int y = 0; y < n.y; ++y)
        for (int x = 0; x < n.x; ++x) {
            vec4 p = orvikBokehPrefilter(texture(layer, orvikBokehAreaPoint(fragCoord, targetSize, n, x, y)), exposure,
                                         brightness, threshold, shadow, softness);
            sum += premultiplied ? vec4(p.rgb * p.a, p.a) : p;
        }
    return sum / float(n.x * n.y);
}

// The kernel picture drawn turned by cosSin about its centre (a zero pair turns nothing):
// transparent black where the turned picture does not reach.
vec4 orvikBokehKernelPicture(sampler2D picture, vec2 uv, vec2 cosSin) {
    vec2 p = orvikBokehTurn(uv - 0.5, vec2(cosSin.x, -cosSin.y)) + 0.5;
    if (any(lessThan(p, vec2(0.0))) || any(greaterThan(p, vec2(1.0)))) return vec4(0.0);
    return texture(picture, p);
}
