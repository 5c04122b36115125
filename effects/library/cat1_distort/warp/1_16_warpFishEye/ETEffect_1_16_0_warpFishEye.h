#pragma once
// ETEffect_1_16_0_warpFishEye: the fisheye of the whole picture, strength "_Radius" sent unchanged with "_RatioWtoH".
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"

namespace ET {

class ETEffect_1_16_0_warpFishEye final : public ETFishEyeRatioBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
