/*
 * Supplies the description, version and strength parameter of a fisheye drawn by
 * ETFishEyeRatioBase; "_Radius" is a double and is stored as given.
 */
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETEffect_1_16_0_warpFishEye.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_16_0_warpFishEye::GetEffectDescription() { return "<1_16_0>[鱼眼]"; }
std::int32_t ETEffect_1_16_0_warpFishEye::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_1_16_0_warpFishEye::GetParameters() { return ETFishEyeStrengthParameters(ETParamType::Double); }

ET_REGISTER_EFFECT(ETEffect_1_16_0_warpFishEye);

}  // namespace ET
