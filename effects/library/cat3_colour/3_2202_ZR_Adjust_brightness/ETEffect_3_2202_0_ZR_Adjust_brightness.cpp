/*
 * Registers the brightness adjustment, which supplies only its description, version and the
 * parameter list shared by the one-lookup effects; no drawing or parameter handling is defined
 * here.
 */
#include "effects/library/cat3_colour/3_2202_ZR_Adjust_brightness/ETEffect_3_2202_0_ZR_Adjust_brightness.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2202_0_ZR_Adjust_brightness::GetEffectDescription() { return "<3_2202_0>[亮度]"; }
std::int32_t ETEffect_3_2202_0_ZR_Adjust_brightness::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2202_0_ZR_Adjust_brightness::GetParameters() { return zr_adjust::LookupParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2202_0_ZR_Adjust_brightness);

}  // namespace ET
