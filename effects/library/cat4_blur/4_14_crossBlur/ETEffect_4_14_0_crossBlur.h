#pragma once
// ETEffect_4_14_0_crossBlur: the pulsing cross blur, version 0: the glow of the bright parts comes from the glow effect 3_75_2 and is added onto the
// source; then the cross smear (pass 0) and a Dual Kawase softening, all on a copy of _Ratio times the
// smaller of input and output.
// The pulse factor k (ETCrossBlurPulse.h) scales both strengths, the glow and the softening.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"

namespace ET {

class ETEffect_4_14_0_crossBlur final : public ETCrossBlurBase {
public:
    ETEffect_4_14_0_crossBlur() : ETCrossBlurBase("4_14_0") {}
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;
};

}  // namespace ET
