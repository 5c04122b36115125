/*
 * Registers the white balance adjustment on the shared one-lookup parameters; the description and
 * version are set here, while the colour change is left to the lookup texture and its amount.
 */
#include "effects/library/cat3_colour/3_2206_ZR_Adjust_whitebalance/ETEffect_3_2206_0_ZR_Adjust_whitebalance.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2206_0_ZR_Adjust_whitebalance::GetEffectDescription() { return "<3_2206_0>[色温]"; }
std::int32_t ETEffect_3_2206_0_ZR_Adjust_whitebalance::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2206_0_ZR_Adjust_whitebalance::GetParameters() { return zr_adjust::LookupParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2206_0_ZR_Adjust_whitebalance);

}  // namespace ET
