#pragma once
// Linear streaks, version 0: the iterative streak scheme (../ETCat4Streaks.h) along `_Angle`
// (degrees), mixed over the source by the blend dispatcher 2_999_0.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_3_0_mxLinearSteaks final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct cat4_streaks::ETStreakAccess;
};

}  // namespace ET
