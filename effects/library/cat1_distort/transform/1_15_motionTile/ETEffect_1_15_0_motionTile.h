#pragma once
// ETEffect_1_15_0_motionTile: the motion tile. Its parameters are also the values that the
// motion-tile host layer reads under the same keys from its own parameters; drawn as an effect,
// pass 0 lays the input as the tile over the whole output (mode, phase, direction) with the
// parameters as the material holds them. The whole picture is the tile, so the output shows it in
// its own place whatever the mode.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/import/IMdMotionTileEffect.h"

namespace ET {

class ETEffect_1_15_0_motionTile final : public ETEffect, public Modrel::IMdMotionTileEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
