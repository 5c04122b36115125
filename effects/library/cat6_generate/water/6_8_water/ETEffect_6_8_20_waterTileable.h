#pragma once
// ETEffect_6_8_20_waterTileable: a wave pattern: an iterated caustic of crossing waves.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"

namespace ET {

class ETEffect_6_8_20_waterTileable final : public ETEffect_6_8_0_waterRipple {
public:
    // The series' schema followed by this member's rows.
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Evolution" and draws pass 0 into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
