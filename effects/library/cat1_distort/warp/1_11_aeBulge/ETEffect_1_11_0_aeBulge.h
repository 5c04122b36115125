#pragma once
// ETEffect_1_11_0_aeBulge: the elliptic bulge about a centre with horizontal and vertical radii
// and a height (magnifies for a positive height, pinches for a negative one).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_11_0_aeBulge final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_RatioWtoH" to the output's width / height, then draws pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
