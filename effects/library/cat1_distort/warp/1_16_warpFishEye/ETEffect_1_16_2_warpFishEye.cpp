/*
 * Describes a fisheye whose strength goes through a single formula for both signs when it is set,
 * before any draw.
 */
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETEffect_1_16_2_warpFishEye.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_16_2_warpFishEye::GetEffectDescription() { return "<1_16_2>[鱼眼][统一收缩和突出效果的算法，使两者在切换时完全自然无停顿感，效果更贴近AE白点][未上线使用]"; }
std::int32_t ETEffect_1_16_2_warpFishEye::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_1_16_2_warpFishEye::GetParameters() { return ETFishEyeStrengthParameters(ETParamType::Double); }

// The key is not checked, so a further double parameter would be mapped too. 1 is stored as 4/3
// and -1 as -4.
void ETEffect_1_16_2_warpFishEye::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    ETEffect::SetupDoubleValue(key, shaderID, ETFishEyeMapStrength2(value));
}

ET_REGISTER_EFFECT(ETEffect_1_16_2_warpFishEye);

}  // namespace ET
