// The lens blurs by full convolution (cat4_blur/4_4_bokehBlur/: 4_4_5, 4_4_7, 4_4_8, 4_4_9).
//
// Kernel: a kernel picture drawn over a k x k target, turned (orvikBokehKernelPicture of
// bokeh_svd.glsl, the turn the separable bokeh blurs give their pictures) and scaled about its
// centre; the weight of a picture point is its red channel times its alpha, and a kernel texel is
// the mean of n x n evenly spread reads (n = ceil(picture side / kernel side), 1 to 8), so a
// picture k x k pixels large (or an odd multiple of k) maps onto the kernel exactly.
//
// Preparation: the layer's straight colour through the gamma and highlight boost of
// orvikBokehPrefilter (bokeh_svd.glsl), premultiplied by its alpha so that transparent
// pixels do not darken the blur.
//
// Convolution: every tap's weight is its kernel weight, raised by (1 + luma of the prepared tap)
// when enhancing (the "增强" mode: bright taps count more, so highlights spread into bright discs);
// the weighted mean is unpremultiplied and raised to 1 / gamma. A kernel without weight leaves the
// prepared pixel itself (unblurred) instead of dividing by zero.
#include "lib/color.glsl"
#include "bokeh_svd.glsl"

// The largest reach, in taps from the centre, of the one-pass disc of 4_4_9.
const int ORVIK_LENS_DISC_MAX_REACH = 32;

// The picture's weight at point q (0..1) of the kernel: the picture shown at `scale` of the kernel
// about its centre, turned by rotation (the (cos, sin) pair of _Rotation); nothing outside it.
float orvikLensPictureWeight(sampler2D picture, vec2 q, vec2 rotation, float scale) {
    vec4 c = orvikBokehKernelPicture(picture, (q - 0.5) / scale + 0.5, rotation);
    return clamp(c.r * c.a, 0.0, 1.0);
}

// The kernel texel at fragCoord of a kernelSize target drawn from a pictureSize picture.
float orvikLensKernel(sampler2D picture, vec2 pictureSize, vec2 fragCoord, vec2 kernelSize, vec2 rotation, float scale) {
    if (!(scale > 0.0)) return 0.0;
    ivec2 n = clamp(ivec2(ceil(pictureSize / kernelSize)), ivec2(1), ivec2(8));
    vec2 corner = floor(fragCoord);
    vec2 spread = 1.0 / vec2(n);
    float sum = 0.0;
    for (int y = 0; y < n.y; ++y)
        for (int x = 0; x < n.x; ++x)
            sum += orvikLensPictureWeight(picture, (corner + (vec2(x, y) + 0.5) * spread) / kernelSize, rotation, scale);
    return sum / float(n.x * n.y);
}

vec4 orvikLensPrepare(vec4 c, float gamma, float brightness, float threshold, float shadow, float smoothness) {
    vec4 p = orvikBokehPrefilter(c, gamma, brightness, threshold, shadow, smoothness);
    return vec4(p.rgb * p.a, p.a);
}

void orvikLensAccumulate(inout vec4 sum, inout float weights, float w, vec4 s, float enhance) {
    w *= 1.0 + enhance * orvikLuma601(s.rgb);
    sum += w * s;
    weights += w;
}

// The weighted mean (or `unblurred` when nothing weighed), straight, raised to inverseGamma.
vec4 orvikLensResolve(vec4 sum, float weights, vec4 unblurred, float inverseGamma) {
    vec4 m = weights > 0.0 ? sum / weights : unblurred;
    if (!(m.a > 0.0)) return vec4(0.0);
    return vec4(clamp(pow(max(m.rgb / m.a, vec3(0.0)), vec3(inverseGamma)), 0.0, 1.0), clamp(m.a, 0.0, 1.0));
}

// 4_4_5 / 4_4_7: the prepared image convolved with all k x k kernel texels, one texel of the
// prepared image apart: out(p) = sum K(i, j) P(p - (i - c, j - c)), c = (k - 1) / 2, so a single
// bright pixel comes out as the kernel, upright. The kernel is read at (i + 0.5, j + 0.5) x
// kernelStep (1 / k), whatever size the kernel target has; texel is the prepared image's own texel
// (the pool may hand out a texture a little off the size asked for).
vec4 orvikLensConvolve(sampler2D prepared, sampler2D kernel, vec2 uv, int k, vec2 kernelStep, vec2 texel,
                       float enhance, float inverseGamma) {
    float c = float(k - 1) * 0.5;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int j = 0; j < k; ++j) {
        float ky = (float(j) + 0.5) * kernelStep.y;
        float vy = uv.y - (float(j) - c) * texel.y;
        for (int i = 0; i < k; ++i) {
            float w = textureLod(kernel, vec2((float(i) + 0.5) * kernelStep.x, ky), 0.0).r;
            if (w <= 0.0) continue;
            vec4 s = textureLod(prepared, vec2(uv.x - (float(i) - c) * texel.x, vy), 0.0);
            orvikLensAccumulate(sum, weights, w, s, enhance);
        }
    }
    vec4 unblurred = weights > 0.0 ? vec4(0.0) : textureLod(prepared, uv, 0.0);
    return orvikLensResolve(sum, weights, unblurred, inverseGamma);
}

// 4_4_8: the same over a (2 b + 1)^2 kernel whose taps are `spacing` texels of the prepared image
// apart (spacing = step x blur size / (blur sigma x b), so the reach b x spacing follows the blur
// size continuously).
vec4 orvikLensConvolveSpread(sampler2D prepared, sampler2D kernel, vec2 uv, int b, float spacing, vec2 kernelStep,
                             vec2 texel, float enhance, float inverseGamma) {
    int k = 2 * b + 1;
    vec2 stepUv = spacing * texel;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int j = 0; j < k; ++j) {
        float ky = (float(j) + 0.5) * kernelStep.y;
        float vy = uv.y - float(j - b) * stepUv.y;
        for (int i = 0; i < k; ++i) {
            float w = textureLod(kernel, vec2((float(i) + 0.5) * kernelStep.x, ky), 0.0).r;
            if (w <= 0.0) continue;
            vec4 s = textureLod(prepared, vec2(uv.x - float(i - b) * stepUv.x, vy), 0.0);
            orvikLensAccumulate(sum, weights, w, s, enhance);
        }
    }
    vec4 unblurred = weights > 0.0 ? vec4(0.0) : textureLod(prepared, uv, 0.0);
    return orvikLensResolve(sum, weights, unblurred, inverseGamma);
}

// 4_4_9 in one pass over the layer: blurSigma < 1 or blurSize < 1 (or a scale not above 0)
// copies. Otherwise b = min(ceil(blurSize / blurSigma), 32) taps reach out on each side of a
// lattice whose taps are spacing = step x (blurSize / blurSigma) / b texels apart; a tap (i, j)
// weighs clamp((R + s / 2 - |(i, j)|) / s, 0, 1) inside the disc of R = scale x b taps whose rim is
// softened over s = softness / 100 taps (without softness: 1 inside the disc, 0 outside), and
// reads the layer prepared as above.
vec4 orvikLensDisc(sampler2D layer, vec2 uv, vec2 texel, int blurSize, int blurSigma, int stepSize, float scale,
                   float softness, float gamma, float brightness, float threshold, float shadow, float smoothness,
                   float enhance) {
    if (blurSigma < 1 || blurSize < 1 || !(scale > 0.0)) return textureLod(layer, uv, 0.0);
    float reach = float(blurSize) / float(blurSigma);
    int b = min(int(ceil(reach)), ORVIK_LENS_DISC_MAX_REACH);
    vec2 stepUv = float(max(stepSize, 1)) * reach / float(b) * texel;
    float soft = max(softness, 0.0) / 100.0;
    float outer = scale * float(b) + 0.5 * soft;
    int lim = min(b, int(floor(outer)));
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int j = -lim; j <= lim; ++j) {
        for (int i = -lim; i <= lim; ++i) {
            float d2 = float(i * i + j * j);
            if (d2 > outer * outer) continue;
            float w = soft > 0.0 ? clamp((outer - sqrt(d2)) / soft, 0.0, 1.0) : 1.0;
            if (w <= 0.0) continue;
            vec4 s = orvikLensPrepare(textureLod(layer, uv - vec2(float(i), float(j)) * stepUv, 0.0), gamma, brightness,
                                      threshold, shadow, smoothness);
            orvikLensAccumulate(sum, weights, w, s, enhance);
        }
    }
    vec4 unblurred = weights > 0.0 ? vec4(0.0)
                                   : orvikLensPrepare(textureLod(layer, uv, 0.0), gamma, brightness, threshold, shadow,
                                                      smoothness);
    return orvikLensResolve(sum, weights, unblurred, 1.0 / gamma);
}
