#pragma once
// Crop to the shape "_RatioHtoW" (x : y) about "_Center", zoomed by "_Scale" (5_11_0).
//
// No class holds fields: every value lives in the material.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// Crop to the shape "_RatioHtoW" (x : y) about "_Center", zoomed by "_Scale".
class ETEffect_5_11_0_cutScale final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Ratio" = x / y of "_RatioHtoW" (single precision, widened), "_RatioWtoH" = output
    // width / height (double); pass 0 when "_Ratio" is above the output's width-to-height ratio
    // (a shape wider than the output), else pass 1 (also for a ratio that is not a number).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
