#pragma once
// ETEffect_1_16_4_warpFishEye: the fisheye inside a disc of radius "_Radius" about "_Center", of
// strength "_Strength", with "_RatioWtoH".
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"

namespace ET {

class ETEffect_1_16_4_warpFishEye final : public ETFishEyeRatioBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
