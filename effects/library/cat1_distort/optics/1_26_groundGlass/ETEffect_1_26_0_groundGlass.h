#pragma once
// ETEffect_1_26_0_groundGlass: a ground-glass scatter of the picture in four styles
// (ETGroundGlassBase), drawn with its own shader.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/optics/1_26_groundGlass/ETGroundGlassBase.h"

namespace ET {

class ETEffect_1_26_0_groundGlass final : public ETGroundGlassBase {
public:
    static ETEffectParamList GetParameters() { return ETGroundGlassBase::GetParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
