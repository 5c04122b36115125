#pragma once
// Warp blur, version 1: the seed is the number "_Shutter", written into all four components of "_Parr".
#include <cstdint>
#include <string>

#include "effects/library/cat4_blur/4_25_WarpblurMX/ETWarpBlurBase.h"

namespace ET {

class ETEffect_4_25_1_WarpblurMX扭曲模糊 final : public ETWarpBlurBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // "_Parr" = ("_Shutter" at nrfi) in all four components.
    void WriteSeed(std::int64_t nrfi) override;
};

}  // namespace ET
