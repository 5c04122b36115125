#pragma once
// ETEffect_4_14_1_crossBlur: the pulsing cross blur, version 1: the glow from passes 3 and 4 around a Dual Kawase blur, the cross smear in two
// stages (passes 1 and 2) and a Dual Kawase softening, all at _Ratio times the output's size; a plain
// copy when neither direction has a strength.
// The pulse factor k (ETCrossBlurPulse.h) scales both strengths, the glow and the softening.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_14_crossBlur/ETCrossBlurPulse.h"

namespace ET {

class ETEffect_4_14_1_crossBlur final : public ETCrossBlurBase {
public:
    ETEffect_4_14_1_crossBlur() : ETCrossBlurBase("4_14_1") {}
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext) override;
};

}  // namespace ET
