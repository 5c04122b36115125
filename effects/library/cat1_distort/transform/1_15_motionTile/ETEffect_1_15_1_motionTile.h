#pragma once
// ETEffect_1_15_1_motionTile: the motion tile of the part of the picture kept by the clip range
// about the clip centre. Its parameters are also the values that the motion-tile host layer reads
// under the same keys; drawn as an effect, pass 0 lays that part as the tile over the whole output
// (mode, phase, direction) with the parameters as the material holds them.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/import/IMdMotionTileEffect.h"

namespace ET {

class ETEffect_1_15_1_motionTile final : public ETEffect, public Modrel::IMdMotionTileEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
