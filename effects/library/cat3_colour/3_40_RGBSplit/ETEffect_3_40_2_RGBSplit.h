#pragma once
// ETEffect_3_40_2_RGBSplit: the RGB split with a mask and threshold: the enlargement takes the own _Strength and
// marks the instance (isExpandedBySelf); only a marked instance rescales its strength when it renders (used only as
// a child, it keeps the strength it was given); the normal look in three passes.
#include <cstdint>
#include <string>

#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"

namespace ET {

class ETEffect_3_40_2_RGBSplit final : public ETRGBSplitBase {
public:
    ETEffect_3_40_2_RGBSplit() : ETRGBSplitBase(StrengthSource::OwnAndMarkSelf) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
