#pragma once
// The pass schedule shared by the separable Gaussian engines 4_0_0, 4_0_2 and 4_0_7.
//
// The work scales with the frame: with s the shorter output side, the iteration count is
// N + t, t = (s / 480 - 1) x N x 0.8 converted toward zero, and iteration i spreads its taps by
// k x (I x i) with k = (s / 480) x (N / count) (4_0_2 and 4_0_7 also times the radius). Each
// iteration draws pass 0 (horizontal) and/or pass 1 (vertical) by the mode; two temporaries
// alternate as source and target and the last pass of the last iteration writes the output.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET::guass_blur {

// Iteration count of 4_0_0: s / 480 in double precision.
inline std::int32_t IterationCountDouble(std::int32_t iterations, std::int32_t shorterSide) {
    const double scale = static_cast<double>(shorterSide) / 480.0;
    const auto extra = static_cast<std::int32_t>((scale - 1.0) * static_cast<double>(iterations) * 0.8);
    return iterations + extra;
}

// Iteration count of 4_0_2 and 4_0_7: (s / 480 - 1) x N in single precision, x 0.8 in double.
inline std::int32_t IterationCountSingle(std::int32_t iterations, std::int32_t shorterSide) {
    const float grown = (static_cast<float>(shorterSide) / 480.0f - 1.0f) * static_cast<float>(iterations);
    const auto extra = static_cast<std::int32_t>(static_cast<double>(grown) * 0.8);
    return iterations + extra;
}

// Step factor of 4_0_0: (s / 480) x (N / count), the ratio in single precision.
inline double StepFactorDouble(std::int32_t iterations, std::int32_t count, std::int32_t shorterSide) {
    const float ratio = static_cast<float>(iterations) / static_cast<float>(count);
    return static_cast<double>(shorterSide) / 480.0 * static_cast<double>(ratio);
}

// Step factor of 4_0_2 and 4_0_7: (s / 480) x (N / count) x R, all in single precision.
inline float StepFactorSingle(std::int32_t iterations, std::int32_t count, std::int32_t shorterSide, float radius) {
    const float ratio = static_cast<float>(iterations) / static_cast<float>(count);
    return static_cast<float>(shorterSide) / 480.0f * ratio * radius;
}

// I x i in single precision.
inline float IntensityTimesIteration(double intensity, std::int32_t i) {
    return static_cast<float>(intensity) * static_cast<float>(i);
}

// A reduction factor below 1 counts as 1 (the temporaries' sizes are divided by it).
inline std::int32_t ReductionOf(std::int32_t blurImageSize) { return blurImageSize < 1 ? 1 : blurImageSize; }

// ---- The kernel of one pass over whole texels ---------------------------------------------------
//
// A pass is a binomial step of 2 x pairs + 1 taps (pairs 3: 1 6 15 20 15 6 1 / 64; pairs 2:
// 1 4 6 4 1 / 16) `spread` texels apart. Read bilinearly, each tap off a texel centre falls on two
// texels; on a software rasteriser a filtered read costs about two unfiltered ones. So when the
// pass reads a texture of its target's size, the step is read as whole texels, one unfiltered
// fetch per tap, with the offsets and weights worked out here once per pass:
//   - when the bilinear taps cover no more than `pairs` texels on each side of the centre
//     (spread 1 or less, or a whole number), these texels with their weights are the same kernel;
//   - otherwise the taps go to the nearest texels round(j x spread) with the binomial weights,
//     and weight moves between the centre and the outer pair so that the step's variance stays
//     that of the bilinear step (j^2 spread^2 plus f (1 - f) for a tap at fraction f). Variances
//     of passes add, so the blur's width is that of the bilinear passes.
struct TexelKernel {
    std::array<float, 3> offsets{};  // of each pair, in texels (unused pairs: 0, weight 0)
    std::array<float, 4> weights{};  // [0] the centre, [j] each texel of pair j
    bool exact = false;              // the same kernel as the bilinear taps
};

// Binomial weight of tap j (0 = the centre) of a step with `pairs` pairs.
inline double BinomialTapWeight(std::int32_t pairs, std::int32_t j) {
    const std::int32_t n = 2 * pairs;
    double c = 1.0;
    for (std::int32_t q = 1; q <= pairs + j; ++q) c = c * static_cast<double>(n - q + 1) / static_cast<double>(q);
    return c / std::ldexp(1.0, n);
}

// The bilinear step as weights of whole texels: entry o is the weight of the texels o to either
// side of the centre (the step is symmetric).
inline std::vector<double> BilinearTexelWeights(std::int32_t pairs, float spread) {
    const double d = std::fabs(static_cast<double>(spread));
    const auto reach = static_cast<std::int32_t>(std::ceil(pairs * d)) + 1;
    std::vector<double> full(static_cast<std::size_t>(2 * reach + 1), 0.0);
    for (std::int32_t j = -pairs; j <= pairs; ++j) {
        const double x = static_cast<double>(static_cast<float>(j) * static_cast<float>(d));
        const double lo = std::floor(x);
        const double f = x - lo;
        const auto i = static_cast<std::size_t>(static_cast<std::int32_t>(lo) + reach);
        const double w = BinomialTapWeight(pairs, j < 0 ? -j : j);
        full[i] += w * (1.0 - f);
        full[i + 1] += w * f;
    }
    std::vector<double> side(static_cast<std::size_t>(reach + 1), 0.0);
    for (std::int32_t o = 0; o <= reach; ++o)
        side[static_cast<std::size_t>(o)] = 0.5 * (full[static_cast<std::size_t>(reach + o)] +
                                                    full[static_cast<std::size_t>(reach - o)]);
    return side;
}

inline TexelKernel TexelKernelOf(std::int32_t pairs, float spread) {
    constexpr double kNone = 1e-7;  // weights below this take no read
    const std::vector<double> side = BilinearTexelWeights(pairs, spread);
    TexelKernel k;
    std::int32_t used = 0;
    for (std::size_t o = 1; o < side.size(); ++o)
        if (side[o] > kNone) ++used;
    if (used <= pairs) {
        k.exact = true;
        double rest = 0.0;
        std::size_t j = 1;
        for (std::size_t o = 1; o < side.size(); ++o) {
            if (side[o] <= kNone) continue;
            k.offsets[j - 1] = static_cast<float>(o);
            k.weights[j] = static_cast<float>(side[o]);
            rest += 2.0 * side[o];
            ++j;
        }
        k.weights[0] = static_cast<float>(1.0 - rest);
        return k;
    }
    // More texels than reads: the nearest texels, the variance kept.
    double target = 0.0;
    for (std::size_t o = 1; o < side.size(); ++o) target += 2.0 * side[o] * static_cast<double>(o * o);
    const double d = std::fabs(static_cast<double>(spread));
    std::array<double, 4> w{};
    std::array<double, 4> at{};
    double variance = 0.0;
    for (std::int32_t j = 1; j <= pairs; ++j) {
        at[static_cast<std::size_t>(j)] = std::round(static_cast<double>(j) * d);
        w[static_cast<std::size_t>(j)] = BinomialTapWeight(pairs, j);
        variance += 2.0 * w[static_cast<std::size_t>(j)] * at[static_cast<std::size_t>(j)] * at[static_cast<std::size_t>(j)];
    }
    if (target < variance) {
        const double keep = target / variance;  // the pairs shrink toward the centre
        for (std::int32_t j = 1; j <= pairs; ++j) w[static_cast<std::size_t>(j)] *= keep;
    } else {
        const auto outer = static_cast<std::size_t>(pairs);
        const double moved = (target - variance) / (at[outer] * at[outer]);  // from the centre to the outer pair
        w[outer] += 0.5 * moved;
    }
    double rest = 0.0;
    for (std::int32_t j = 1; j <= pairs; ++j) {
        k.offsets[static_cast<std::size_t>(j - 1)] = static_cast<float>(at[static_cast<std::size_t>(j)]);
        k.weights[static_cast<std::size_t>(j)] = static_cast<float>(w[static_cast<std::size_t>(j)]);
        rest += 2.0 * w[static_cast<std::size_t>(j)];
    }
    k.weights[0] = static_cast<float>(1.0 - rest);
    return k;
}

// What the schedule needs of its effect.
struct PassOps {
    using Tex = std::shared_ptr<orvik::gpu::Texture>;
    using RT = std::shared_ptr<orvik::gpu::RenderTexture>;
    std::function<RT(std::int32_t, std::int32_t)> getTemporary;
    std::function<void(const RT&)> releaseTemporary;
    std::function<void(std::int32_t)> setSpread;        // the value of iteration i (1-based)
    std::function<void(const Tex&)> setInput;           // _InputTex before a pass
    std::function<void(const RT&, std::int32_t)> draw;  // one pass of the material into a target
};

// Runs the passes of `count` iterations in mode 0, 1 or 2 from `source` into `output`, through
// two temporaries of w x h.
inline void RunPasses(std::uint32_t mode, std::int32_t count, const PassOps::Tex& source, const PassOps::RT& output,
                      std::int32_t w, std::int32_t h, const PassOps& ops) {
    const PassOps::RT t1 = ops.getTemporary(w, h);
    const PassOps::RT t2 = ops.getTemporary(w, h);
    PassOps::Tex last;
    auto other = [&](const PassOps::Tex& read) -> PassOps::RT { return read == t1 ? t2 : t1; };
    for (std::int32_t i = 1; i <= count; ++i) {
        ops.setSpread(i);
        if (mode == 0 || mode == 2) {
            const PassOps::Tex in = i == 1 ? source : last;
            ops.setInput(in);
            const PassOps::RT target = (i == count && mode == 0) ? output : other(in);
            ops.draw(target, 0);
            last = target;
        }
        if (mode == 1 || mode == 2) {
            const PassOps::Tex in = (i == 1 && mode == 1) ? source : last;
            ops.setInput(in);
            const PassOps::RT target = i == count ? output : other(in);
            ops.draw(target, 1);
            last = target;
        }
    }
    ops.releaseTemporary(t1);
    ops.releaseTemporary(t2);
}

// The shader values of one pass at `spread` from `input` into `target`: _GaussTexels (the pair
// offsets) and _GaussWeights (the centre first), read through the keyword _GAUSS_TEXELS. Whole
// texels only when the target has the input's size; otherwise the keyword is off and the
// shader's bilinear taps resample.
struct TexelReads {
    bool on = false;
    orvik::Vector4 texels;
    orvik::Vector4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

inline constexpr const char* kTexelsKeyword = "_GAUSS_TEXELS";

inline std::int32_t GaussTexelsId() {
    static const std::int32_t id = orvik::gpu::Shader::PropertyToID("_GaussTexels");
    return id;
}

inline std::int32_t GaussWeightsId() {
    static const std::int32_t id = orvik::gpu::Shader::PropertyToID("_GaussWeights");
    return id;
}

inline TexelReads TexelReadsOf(std::int32_t pairs, float spread, const PassOps::Tex& input, const PassOps::RT& target) {
    TexelReads r;
    if (!input || !target || input->width() != target->width() || input->height() != target->height()) return r;
    // A spread that is not a number, or whose outer taps lie beyond the picture, keeps the bilinear
    // taps: the texel kernel is worked out over every texel the taps cover.
    const float reach = std::fabs(spread) * static_cast<float>(pairs);
    if (!std::isfinite(spread) || reach > static_cast<float>(std::max(input->width(), input->height()))) return r;
    const TexelKernel k = TexelKernelOf(pairs, spread);
    r.on = true;
    r.texels = orvik::Vector4(k.offsets[0], k.offsets[1], k.offsets[2], 0.0f);
    r.weights = orvik::Vector4(k.weights[0], k.weights[1], k.weights[2], k.weights[3]);
    return r;
}

}  // namespace ET::guass_blur
