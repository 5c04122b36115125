/*
 * Registers the hue adjustment as a one-lookup effect: it shares its parameters with the series,
 * so the hue change itself comes from the lookup texture, not from code here.
 */
#include "effects/library/cat3_colour/3_2205_ZR_Adjust_hue/ETEffect_3_2205_0_ZR_Adjust_hue.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2205_0_ZR_Adjust_hue::GetEffectDescription() { return "<3_2205_0>[色调]"; }
std::int32_t ETEffect_3_2205_0_ZR_Adjust_hue::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2205_0_ZR_Adjust_hue::GetParameters() { return zr_adjust::LookupParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2205_0_ZR_Adjust_hue);

}  // namespace ET
