#pragma once
// ETEffect_3_40_1_RGBSplit: the RGB split with a mask and threshold: the enlargement always takes the own
// _Strength, and the render rescales it on any enlarged canvas; the normal look in three passes.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

class ETEffect_3_40_1_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_1_RGBSplit() : ETRGBSplitBase(StrengthSource::Own) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
