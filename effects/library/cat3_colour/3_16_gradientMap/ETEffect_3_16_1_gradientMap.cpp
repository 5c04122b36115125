/*
 * Registers a hue, saturation and value colorize whose schema comes from the shared
 * HsvColorizeParameters. An edit to that function also changes 3_16_2, which takes its list from
 * the same place.
 */
#include "effects/library/cat3_colour/3_16_gradientMap/ETEffect_3_16_1_gradientMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_16_gradientMap/ETColorizeHsvParameters.h"

namespace ET {

std::string ETEffect_3_16_1_gradientMap::GetEffectDescription() { return "<3_16_1>[MX][彩色化]"; }
std::int32_t ETEffect_3_16_1_gradientMap::GetVersion() { return 20220824; }

ETEffectParamList ETEffect_3_16_1_gradientMap::GetParameters() { return colorize::HsvColorizeParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_16_1_gradientMap);

}  // namespace ET
