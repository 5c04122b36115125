#pragma once
// Rotation streaks, version 2: the work-canvas scheme (../ETCat4Streaks.h) on canvases of the
// picture's size starting from a plain copy of the source, `_Iterations` pass-1 draws turning the
// canvas about `_Anchor` by growing angle steps.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_12_2_mxRotateSteaks final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    static double getScaleRatio(double r) { return cat4_streaks::ScaleRatio(r); }

    // Sets the ten values, in this order, through the effect's own setters.
    void SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor, double intensity, std::int32_t modeR,
                     std::int32_t modeG, std::int32_t modeB, std::int32_t modeA, double balance, double opacity,
                     std::int32_t iterations);

private:
    friend struct cat4_streaks::ETStreakAccess;
};

}  // namespace ET
