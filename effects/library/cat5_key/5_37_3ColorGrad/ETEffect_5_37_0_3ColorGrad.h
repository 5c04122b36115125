#pragma once
// ETEffect_5_37_0_3ColorGrad ("3色渐变"): a three-colour gradient along an angle, from "_Color1"
// through "_Color2" to "_Color3", mixed in RGB or HSV ("_Mode") and blended over the layer by
// "_BlendMode" at "_Opacity", in one pass. The stops are placed on the CPU side at each draw from
// the three relative offsets and the shift "_Offset".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_37_0_3ColorGrad : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Key "_Angle" (by its text): the degrees v become radians r = v * 0.0174533, "_Rotation" =
    // (cos r, -sin r, 0, 0) through SetupVector4Value, and r (not v) is stored as "_Angle". Every
    // other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // With o = "_Offset", G = "_Offset_G", R = "_Offset_R", B = "_Offset_B" as the material holds
    // them: "_Offset_R" = o + G R (single precision), "_Offset_B" = (1 - G) B + G + o (double),
    // "_Offset_G" = o + G (single), in this order through SetupDoubleValue; then pass 0 whatever
    // passIndex is, returning its status. The stops overwrite the relative offsets in the
    // material; the host layer sets the parameters again before the next draw.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
