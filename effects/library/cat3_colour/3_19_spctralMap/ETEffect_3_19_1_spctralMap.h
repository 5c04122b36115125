#pragma once
// ETEffect_3_19_1_spctralMap: the colour-loop map whose offset runs with the keyframed _Speed
// (integrated over the clip, see ETSpctralMapShared.h) added to the start value _Offset.
// Draws the pass it is asked for.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"

namespace ET {

class ETEffect_3_19_1_spctralMap final : public ETSpctralMapSpeedBase {
public:
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
