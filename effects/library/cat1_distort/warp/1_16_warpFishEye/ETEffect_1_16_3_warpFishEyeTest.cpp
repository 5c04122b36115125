/*
 * Supplies the metadata of a fisheye drawn by ETFishEyeRatioBase; its "_Radius" is an integer, so
 * the slider offers just -1, 0 and 1.
 */
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETEffect_1_16_3_warpFishEyeTest.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_16_3_warpFishEyeTest::GetEffectDescription() { return "<1_16_3>[鱼眼-测试特效升级]"; }
std::int32_t ETEffect_1_16_3_warpFishEyeTest::GetVersion() { return 20231114; }

ETEffectParamList ETEffect_1_16_3_warpFishEyeTest::GetParameters() { return ETFishEyeStrengthParameters(ETParamType::Int); }

ET_REGISTER_EFFECT(ETEffect_1_16_3_warpFishEyeTest);

}  // namespace ET
