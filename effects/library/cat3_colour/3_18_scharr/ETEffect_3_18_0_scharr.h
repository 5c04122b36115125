#pragma once
// ETEffect_3_18_0_scharr: the Scharr edge map of "_InputTex" (the schema and operator of 4_75_0)
// in pass 0; nothing is overridden. The edge rays 3_18_2 run it as their edge detector.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_18_0_scharr final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
