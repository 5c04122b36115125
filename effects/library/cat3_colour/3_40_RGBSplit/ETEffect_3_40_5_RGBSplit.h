#pragma once
// ETEffect_3_40_5_RGBSplit: 3_40_0 with the normal look in one pass (pass 7).
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

class ETEffect_3_40_5_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_5_RGBSplit() : ETRGBSplitBase(StrengthSource::ConditionsOrOwn, 7) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
