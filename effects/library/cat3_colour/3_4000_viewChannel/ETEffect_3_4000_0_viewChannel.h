#pragma once
// Channel viewer: the input ("Org") or one of its channels or colour components as an opaque grey
// image, chosen by "_Channel".
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_4000_0_viewChannel final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
