#pragma once
// ETEffect_6_8_70_waterSilk: silk threads drawn at _Quality of the reference size.
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"

namespace ET {

class ETEffect_6_8_70_waterSilk final : public ETEffect_6_8_0_waterRipple {
public:
    // The series' schema followed by this member's rows.
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Evolution" and draws pass 0 into a temporary of "_Quality" x the reference size
    // (the output's when its area is below the input's, else the input's; truncated, at least 1
    // pixel per side), copied up to the output. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
