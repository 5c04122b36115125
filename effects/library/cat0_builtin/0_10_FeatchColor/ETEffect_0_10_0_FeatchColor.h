#pragma once
// Colour sampler: every output pixel gets the mean colour of the input inside the rectangle
// "_Range" (centre x, centre y, width, height in pixels) turned by "_Radian"; one pass of its
// shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_0_10_0_FeatchColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTex", "_Range", "_InputTexSize" (input width, height, 0, 0), "_Radian" and
    // "_Level" = motionTileIndex.
    void SetupValues(const RenderTexturePtr& input, const orvik::Vector4& range, float radian, std::int32_t motionTileIndex);
};

}  // namespace ET
