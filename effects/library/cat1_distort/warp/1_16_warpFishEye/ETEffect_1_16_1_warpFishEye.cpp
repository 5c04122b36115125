/*
 * Describes a fisheye whose strength is remapped when it is set, so the draw works with the curved
 * value.
 */
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETEffect_1_16_1_warpFishEye.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_16_1_warpFishEye::GetEffectDescription() { return "<1_16_1>[鱼眼]"; }
std::int32_t ETEffect_1_16_1_warpFishEye::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_1_16_1_warpFishEye::GetParameters() { return ETFishEyeStrengthParameters(ETParamType::Double); }

// The key is not checked, so any double is mapped: 0 stays 0, and -1 is stored as -0.8.
void ETEffect_1_16_1_warpFishEye::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, ETFishEyeMapStrength1(value));
}

ET_REGISTER_EFFECT(ETEffect_1_16_1_warpFishEye);

}  // namespace ET
