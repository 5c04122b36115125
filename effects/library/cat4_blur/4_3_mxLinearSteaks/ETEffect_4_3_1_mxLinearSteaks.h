#pragma once
// Linear streaks, version 1: the work-canvas scheme (../ETCat4Streaks.h): the source turned by
// `_Angle` (degrees) onto a canvas `getScaleRatio` times its size, streaked by the passes the
// first search form of `adaptiveResolution` picks, turned back and mixed over the source.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_3_1_mxLinearSteaks final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets the eleven values, in this order, through the effect's own setters.
    void SetupParams(const TexturePtr& input, double angle, double intensity, std::int32_t modeR, std::int32_t modeG,
                     std::int32_t modeB, std::int32_t modeA, double balance, double opacity, std::int32_t iterations,
                     std::int32_t size);

    // Pass-1 count and first step for n iterations, intensity r, picture side W, kernel size k.
    static cat4_streaks::StreakSteps adaptiveResolution(std::int32_t n, double r, std::int32_t W, std::int32_t k) {
        return cat4_streaks::AdaptiveResolutionSearch(n, r, W, k);
    }
    static double getScaleRatio(double r) { return cat4_streaks::ScaleRatio(r); }

private:
    friend struct cat4_streaks::ETStreakAccess;
};

}  // namespace ET
