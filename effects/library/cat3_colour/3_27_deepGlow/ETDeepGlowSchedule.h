#pragma once
// The step schedule shared by the deep glows: how many blur steps a render runs, how large each
// step is and at which steps the three stages are taken, all relative to a 480-pixel shorter side.
// The precision of each operation is part of the look (a size at a threshold must land on the same
// side as before), so every step states it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ET::deep_glow {

// count = it + trunc(((m / 480) - 1) * it * 0.8): the quotient, the difference and the product
// with it in single precision, the product with 0.8 in double precision.
inline std::int32_t StepCount(std::int32_t shorterSide, std::int32_t iterations) {
    const float scale = static_cast<float>(shorterSide) / 480.0f;
    const float grown = (scale - 1.0f) * static_cast<float>(iterations);
    return iterations + static_cast<std::int32_t>(std::trunc(static_cast<double>(grown) * 0.8));
}

// b' = b * ((m / 480) * (it / count)), single precision. Only meaningful for count >= 1.
inline float StepSize(float blurSize, std::int32_t shorterSide, std::int32_t iterations, std::int32_t count) {
    const float scale = static_cast<float>(shorterSide) / 480.0f;
    const float share = static_cast<float>(iterations) / static_cast<float>(count);
    return blurSize * (scale * share);
}

// x' = trunc(X / it * count) in double precision (the stage index scaled with the step count).
inline std::int32_t ScaledStage(std::int32_t stage, std::int32_t iterations, std::int32_t count) {
    return static_cast<std::int32_t>(
        std::trunc(static_cast<double>(stage) / static_cast<double>(iterations) * static_cast<double>(count)));
}

// The step at which a stage is taken: an index beyond the last step takes the last step.
inline std::int32_t StageStep(std::int32_t stage, std::int32_t count) { return std::min(stage, count - 1); }

// Step i (from 0) has the size s_i = (i + 1) * b' (double); its first blur pass takes ratio * s_i
// and its second (2 - ratio) * s_i.
inline double StepRadius(std::int32_t i, float stepSize) { return static_cast<double>(i + 1) * stepSize; }
inline double FirstPassSize(double ratio, std::int32_t i, float stepSize) { return ratio * StepRadius(i, stepSize); }
inline double SecondPassSize(double ratio, std::int32_t i, float stepSize) {
    return (2.0 - ratio) * StepRadius(i, stepSize);
}

// The quantities of one render.
struct Schedule {
    std::int32_t count = 0;                // blur steps
    float stepSize = 0.0f;                 // b' (0 when count < 1)
    std::array<std::int32_t, 3> stage{};   // x'_1, x'_2, x'_3 (scaled or not), before clamping
};

// it, b and X_1..X_3 as the material holds them; m the output's shorter side. `scaleStages` for the
// versions that scale the stage indices with the step count.
inline Schedule MakeSchedule(std::int32_t shorterSide, std::int32_t iterations, float blurSize,
                             std::array<std::int32_t, 3> stages, bool scaleStages) {
    Schedule s;
    s.count = StepCount(shorterSide, iterations);
    if (s.count >= 1) s.stepSize = StepSize(blurSize, shorterSide, iterations, s.count);
    for (size_t k = 0; k < 3; ++k)
        s.stage[k] = scaleStages && iterations != 0 ? ScaledStage(stages[k], iterations, s.count) : stages[k];
    return s;
}

}  // namespace ET::deep_glow
