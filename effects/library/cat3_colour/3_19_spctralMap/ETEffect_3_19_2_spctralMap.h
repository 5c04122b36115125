#pragma once
// ETEffect_3_19_2_spctralMap: the colour-loop map with the running offset of 3_19_1 (same code, its
// own shader), the version the composite 9_9_2 runs as a child. Draws the pass it is asked for.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

namespace ET {

class ETEffect_3_19_2_spctralMap final : public ETSpctralMapSpeedBase {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
