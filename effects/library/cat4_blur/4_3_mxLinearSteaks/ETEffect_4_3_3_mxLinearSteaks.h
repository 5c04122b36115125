#pragma once
// Linear streaks, version 3: the square-canvas scheme (../ETCat4Streaks.h) with
// the W / H ratio divided in single precision, `_Scale` = (D / W, D / H); every `_Intensity` written
// through its setter is first mapped by the square-canvas intensity curve.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_3_3_mxLinearSteaks final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // "_Intensity" (by property id) is mapped by cat4_streaks::SquareCanvasIntensity, then stored;
    // other values as the base stores them.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // Sets the nine values, in this order, through the effect's own setters.
    void SetupParams(const TexturePtr& input, double angle, double intensity, std::int32_t modeR, std::int32_t modeG,
                     std::int32_t modeB, std::int32_t modeA, double balance, double opacity);

    // Pass-1 count and first step from n on, for the ratio, picture side W and kernel size k.
    static cat4_streaks::StreakSteps adaptiveResolution(std::int32_t n, double ratio, std::int32_t W, std::int32_t k) {
        return cat4_streaks::AdaptiveResolutionSquare(n, ratio, W, k);
    }
    // Carried by the class; the scheme does not call it.
    static double getScaleRatio(double r) { return cat4_streaks::ScaleRatio(r); }

private:
    friend struct cat4_streaks::ETStreakAccess;
};

}  // namespace ET
