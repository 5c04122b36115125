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

// The horizontal pass of component i: sum over x < taps of U(x, i) src(uv - (x - (taps - 1) / 2) stepUv).
vec4 orvikBokehHorizontal(sampler2D src, vec2 uv, sampler2D kernel, int i, int taps, vec2 stepUv) {
    int n = clamp(taps, 0, ORVIK_BOKEH_MAX_TAPS);
    float centre = float(n - 1) * 0.5;
    vec4 sum = vec4(0.0);
    for (int x = 0; x < n; ++x) sum += orvikBokehU(kernel, x, i) * texture(src, uv - (float(x) - centre) * stepUv);
    return sum;
}

// The vertical pass of component i: W(i, i) times the sum over y < taps of
// VT(i, y) src(uv - (y - (taps - 1) / 2) stepUv).
vec4 orvikBokehVertical(sampler2D src, vec2 uv, sampler2D kernel, int i, int taps, vec2 stepUv) {
    int n = clamp(taps, 0, ORVIK_BOKEH_MAX_TAPS);
    float centre = float(n - 1) * 0.5;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < n; ++y) sum += orvikBokehVT(kernel, i, y) * texture(src, uv - (float(y) - centre) * stepUv);
    return orvikBokehWeight(kernel, i) * sum;
}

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

// The kernel picture drawn turned by cosSin about its centre (a zero pair turns nothing):
// transparent black where the turned picture does not reach.
vec4 orvikBokehKernelPicture(sampler2D picture, vec2 uv, vec2 cosSin) {
    vec2 p = orvikBokehTurn(uv - 0.5, vec2(cosSin.x, -cosSin.y)) + 0.5;
    if (any(lessThan(p, vec2(0.0))) || any(greaterThan(p, vec2(1.0)))) return vec4(0.0);
    return texture(picture, p);
}
