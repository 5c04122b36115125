#pragma once
// Tritone: the luma maps onto "_Shadow", "_Midtone" and "_Highlight", mixed back with the layer by
// "_Opacity", one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_11_0_aeTritone final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds _InputTex, then sets _Highlight, _Midtone, _Shadow and _Opacity, in this order.
    void SetupParams(const TexturePtr& inputTex, const orvik::Color& highlight = orvik::Color(0, 0, 0, 0),
                     const orvik::Color& midtone = orvik::Color(0, 0, 0, 0),
                     const orvik::Color& shadow = orvik::Color(0, 0, 0, 0), double opacity = 0);
};

}  // namespace ET
