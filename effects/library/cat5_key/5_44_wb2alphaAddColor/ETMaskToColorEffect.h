#pragma once
// Mask to colour 5_44_0: black of "_InputTexMask" becomes transparent, white shows "_Color".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_44_0_wb2alphaAddColor final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
