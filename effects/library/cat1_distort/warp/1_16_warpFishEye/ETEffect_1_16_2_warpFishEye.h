#pragma once
// ETEffect_1_16_2_warpFishEye: the fisheye of the whole picture in texture coordinates, one strength mapping for bulge and pinch.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"

namespace ET {

class ETEffect_1_16_2_warpFishEye final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Every double value is stored mapped (ETFishEyeMapStrength2); "_Radius" is the only one.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

}  // namespace ET
