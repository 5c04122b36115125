#pragma once
// ETEffect_1_7_1_dilateErode: like 1_7_0 on opacity: each pixel takes the whole colour of the tap with the largest
// (dilation) or smallest (erosion) alpha within |_Intensity| pixels; nothing is overridden.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_7_1_dilateErode final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
