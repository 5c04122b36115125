#pragma once
// Lays the two style pictures over the input as tiles of _BlurSize pixels at the amount _ExternalTexOpacity.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_2108_0_magicEffectMosaicTile final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // The 25 tile blend modes (title, value) as a new List style on every call.
    static std::shared_ptr<ETEffectParamStyle> CreateModeSytle();
};

}  // namespace ET
