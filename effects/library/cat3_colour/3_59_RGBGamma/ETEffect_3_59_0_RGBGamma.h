#pragma once
// ETEffect_3_59_0_RGBGamma: one gamma per colour channel. Each slider value v (_Midtone_R/G/B) is
// stored as the exponent 1 / (c v + 1) (ET::colour_slots::MidtoneGammaFromSlider); the pass raises
// every colour channel of the input to its exponent and keeps the alpha.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_59_0_RGBGamma final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Stores every value converted to its exponent (see above).
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Midtone" = (R, G, B, 1) from the three stored exponents, then the caller's pass; returns
    // that pass's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
