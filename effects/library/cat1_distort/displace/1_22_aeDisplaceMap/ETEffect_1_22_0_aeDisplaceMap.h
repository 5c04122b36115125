#pragma once
// ETEffect_1_22_0_aeDisplaceMap: The picture moved by the map's R and G by up to _IntensityHorizontal and
// _IntensityVertical pixels (one pass).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_22_0_aeDisplaceMap final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
