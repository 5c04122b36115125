#pragma once
// ETEffect_5_91_0_2dGrass ("草丛"): blades of grass in a colour, swaying with the integrated
// speed, over the layer or alone.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_91_0_2dGrass : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The speed helper reads the "_Speed" keyframes of the clip; then the base InitEffect.
    void InitEffect() override;
    // By property id: "_Angle" also sets "_Rotation" = ETEffectRVAdapter::BuildRotateInfo(value, 0,
    // clockwise); "_Phase" is also kept in _phase; "_Width" becomes ETMath::MapValue10TimesLinear
    // (10 value) in single precision. Then the value goes to the base setter.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Progress" = the speed integrated up to nrfi + _phase; pass 0 into output, and its status.
    // A speed missing for a frame fails the draw with the helper's error.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    ETEffectParamSumHelper _speedHelper;
    double _phase = 0;  // the last "_Phase" received
};

}  // namespace ET
