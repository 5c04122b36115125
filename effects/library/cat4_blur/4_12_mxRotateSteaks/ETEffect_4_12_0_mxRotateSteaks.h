#pragma once
// Rotation streaks, version 0: the iterative streak scheme (../ETCat4Streaks.h) with the intensity
// first multiplied by 0.6 and `_Mode` 1 multiplying it by 1.33; each pass takes the source turned
// about `_Anchor`.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"
#include "effects/library/cat4_blur/ETCat4Streaks.h"

namespace ET {

class ETEffect_4_12_0_mxRotateSteaks final : public ETEffect {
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
