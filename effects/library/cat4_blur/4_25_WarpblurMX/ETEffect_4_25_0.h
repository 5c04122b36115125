#pragma once
// Warp blur, version 0: the seed "_Parr" is a vector of the schema.
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_25_WarpblurMX/ETWarpBlurBase.h"

namespace ET {

class ETEffect_4_25_0_WarpblurMX扭曲模糊 final : public ETWarpBlurBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
