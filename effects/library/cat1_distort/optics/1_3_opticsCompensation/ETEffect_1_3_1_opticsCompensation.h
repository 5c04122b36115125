#pragma once
// ETEffect_1_3_1_opticsCompensation: lens distortion about ("_PositionX", "_PositionY") with the
// field of view "_FOV" (-3 to 3, remapped beyond 1), in the opposite direction to 1_3_0: positive
// values pinch the picture, negative ones bulge it.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_3_1_opticsCompensation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // f = material "_FOV" remapped (optics_compensation::RemapFOV); through the virtual value
    // operations "_MotionTileMode" = 0, "_MotionTileOffsetDirection" = 0, "_MotionTileOffset" = 0
    // and "_FOV" = f; then the pass passIndex over the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
