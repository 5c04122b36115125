#pragma once
// ETEffect_1_7_0_dilateErode: grows (positive "_Intensity") or shrinks (negative) the picture by a
// square max / min filter of radius |_Intensity| pixels, every channel, in one pass; nothing is
// overridden.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_1_7_0_dilateErode final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
