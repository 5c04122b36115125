#pragma once
// Warp blur: the source smeared along a fractal-noise displacement whose pattern moves with the
// keyframed "_Speed" integrated over the frames.
// Version 1: the seed is the number "_Shutter", written into all four components of "_Parr".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_4_25_1_WarpblurMX扭曲模糊 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Writes "_Position1" (the offset in texture units), "_Seed" (the speed integral at nrfi),
    // _Parr, "_Scale1" (the mapped "_Scale"), then draws pass 0 into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    // Hands the speed keyframes to the speed integral, then the base (material, property block).
    void InitEffect() override;

private:
    // Created with the object, before the framework runs InitEffect.
    ETEffectParamSumHelper _speedHelper;
};

}  // namespace ET
