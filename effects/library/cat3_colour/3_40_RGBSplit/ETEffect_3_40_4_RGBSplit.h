#pragma once
// ETEffect_3_40_4_RGBSplit: 3_40_2 with the normal look in one pass (pass 8). Its description carries 3_40_2's tag;
// its key comes from the class name.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

class ETEffect_3_40_4_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_4_RGBSplit() : ETRGBSplitBase(StrengthSource::OwnAndMarkSelf, 8) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
