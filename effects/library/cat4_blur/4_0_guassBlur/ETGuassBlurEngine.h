#pragma once
// The pass schedule shared by the separable Gaussian engines 4_0_0, 4_0_2 and 4_0_7.
//
// The work scales with the frame: with s the shorter output side, the iteration count is
// N + t, t = (s / 480 - 1) x N x 0.8 converted toward zero, and iteration i spreads its taps by
// k x (I x i) with k = (s / 480) x (N / count) (4_0_2 and 4_0_7 also times the radius). Each
// iteration draws pass 0 (horizontal) and/or pass 1 (vertical) by the mode; two temporaries
// alternate as source and target and the last pass of the last iteration writes the output.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gpu/Texture.h"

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

}  // namespace ET::guass_blur
