#pragma once
// The linear colour key 5_4_0 ("线性颜色键"): one pass matching the layer input against "_Color" by
// one of six measures ("_Type"), with tolerance, softness, inversion and three views.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_4_0_linearColorKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
