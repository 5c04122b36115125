#pragma once
// A black-and-white split at "_Level" of a measure chosen by "_Mode" (grey, lightness, the RGB or
// HSV components weighted by "_Channel"), one pass of its shader.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_136_0_hsvbinary final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
