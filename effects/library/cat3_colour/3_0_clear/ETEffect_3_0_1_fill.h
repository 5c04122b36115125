#pragma once
// Fills the layer's coverage (or, "_Mode" 1, the rest) with "_Color", one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_0_1_fill final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds _InputTex, then sets _Color (x, y, z, w as red, green, blue, alpha) and _Mode.
    void SetupParams(const TexturePtr& inputTex, const orvik::Vector4& color, std::int32_t mode);
};

}  // namespace ET
