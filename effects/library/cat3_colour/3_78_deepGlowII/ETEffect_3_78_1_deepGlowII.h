#pragma once
// ETEffect_3_78_1_deepGlowII: glow from the bright parts above "_Threshold" blurred by a stepped
// Gaussian of its own, whose iteration count follows "_BlurSize" and the output's size, screened
// over the picture in one or two stages (the shader documents the math).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_78_1_deepGlowII final : public ETEffect {
public:
    struct IterAndIntensity {
        std::int32_t iterations = 0;
        double intensity = 0.0;
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // v <= 50: (5, v / 50); v <= 100: (10, (v - 50) / 50 x 0.47 + 0.53); above, with b = (v - 100) / 100:
    // n = b x 5 + 15 rounded half to even, c = (n - 5) / n, k = c + (v - (b + 1) x 100) / 100 x (1 - c).
    static IterAndIntensity GetIterAndIntensity(double v);

    // The total iteration count N, the step d and the split point L for n iterations, strength k
    // and an output whose shorter side is m: r = m / 480 (float), N = n + trunc((r - 1) n x 0.8),
    // d = k x (r x n / N) (the bracket in floats), L = max(N / 3, 5) (integer division).
    struct Schedule {
        std::int32_t total = 0;
        double step = 0.0;
        std::int32_t split = 0;
    };
    static Schedule MakeSchedule(std::int32_t n, double k, std::int32_t m);

    // The input must be a render texture bound to "_InputTex": otherwise an error naming the effect,
    // before any temporary or draw. Copies the input into q and draws pass 0 (bright parts) into p;
    // n < 1 or k <= 0 copies the input into the output. Else V = p, and when L < N a first stage of 5
    // iterations (CustomGaussBlur, middle switch off) is composited over q into C (pass 3), which
    // becomes the bottom; the remaining N - L (else N) iterations run with the switch on and are
    // composited over the bottom into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // One blur stage of `count` iterations on V (H the scratch): "_IntensityTransformation" =
    // (i + 1) x step and "_Type" = t, pass 1 from V into H; "_Type" = t + 1, pass 2 from H into V;
    // t starts at 0 and is 1 after the middle iteration (i = count / 2) when middleSwitch is on, else 0.
    void CustomGaussBlur(std::int64_t rfi, std::int64_t nrfi, std::int32_t count, double step, bool middleSwitch,
                         const RenderTexturePtr& H, const RenderTexturePtr& V, const ExtProducer& ext);
};

}  // namespace ET
