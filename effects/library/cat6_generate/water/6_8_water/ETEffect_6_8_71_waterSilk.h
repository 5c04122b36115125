#pragma once
// ETEffect_6_8_71_waterSilk: silk threads drawn at a quarter of the reference size (_Quality has no effect).
#include <cstdint>
#include <string>

#include "effects/library/cat6_generate/water/6_8_water/ETEffect_6_8_0_waterRipple.h"

namespace ET {

class ETEffect_6_8_71_waterSilk final : public ETEffect_6_8_0_waterRipple {
public:
    // The series' schema followed by this member's rows.
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 6_8_70 with the fixed factor 0.25 in place of "_Quality". Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
