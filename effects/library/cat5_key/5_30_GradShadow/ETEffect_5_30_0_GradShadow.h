#pragma once
// ETEffect_5_30_0_GradShadow ("渐变阴影"): a shadow band with a soft gradient across the layer,
// turned by an angle, composed with the layer in one of ten blend modes (or used as a mask).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_30_0_GradShadow final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Angle" (degrees) becomes radians (value x 0.0174533) and sets "_Rotation" = (cos, -sin,
    // 0, 0) of it before the radians are stored under "_Angle"; every other key unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Position1" = 0.5 - w / 2 + o and "_Position2" = w / 2 + 0.5 + o from the material's "_Width"
    // w and "_Offset" o; pass 1 for "_BlendMode" 60 (mask) or 61 (inverted mask), else pass 0.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
