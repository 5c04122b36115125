#pragma once
// Cuts the picture of _ImageSize into cells of _BlurSize pixels and lays the two style pictures over every cell.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2104_0_magicEffectMosaicPd final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
