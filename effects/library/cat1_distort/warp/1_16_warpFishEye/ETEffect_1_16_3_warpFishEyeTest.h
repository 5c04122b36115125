#pragma once
// ETEffect_1_16_3_warpFishEyeTest: the fisheye of the whole picture, an integer strength -1, 0 or 1, with "_RatioWtoH".
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"

namespace ET {

class ETEffect_1_16_3_warpFishEyeTest final : public ETFishEyeRatioBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
