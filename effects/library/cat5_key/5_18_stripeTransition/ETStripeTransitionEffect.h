#pragma once
// The stripe transition 5_18_0: coloured stripes blended over the picture, optionally shaded as
// blinds.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {
class ETEffect_5_18_0_条纹过渡 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Shutter", "_Reverse" and an integer "_Smooth" must be 0 or 1: any other value throws
    // (ETAssertError) and the material keeps its previous value. Other keys go to the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_RatioWtoH" = width / height (double precision), then pass 1 when "_Shutter" is on, else
    // pass 0, whatever passIndex says; returns the draw's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
