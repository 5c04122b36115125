#pragma once
// ETEffect_3_40_0_RGBSplit: the RGB split: the enlargement takes its strength from the size record's conditions
// under "3_40_0" when there is an entry, else from the own _Strength; the normal look in three passes.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

class ETEffect_3_40_0_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_0_RGBSplit() : ETRGBSplitBase(StrengthSource::ConditionsOrOwn) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
