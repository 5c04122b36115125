/*
 * Registers a one-lookup adjustment whose parameter list comes from zr_adjust::LookupParameters,
 * so a change to that list reaches this effect too; just the description and version are its own.
 */
#include "effects/library/cat3_colour/3_2204_ZR_Adjust_oldLut/ETEffect_3_2204_0_ZR_Adjust_oldLut.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2204_0_ZR_Adjust_oldLut::GetEffectDescription() { return "<3_2204_0>[高光阴影]"; }
std::int32_t ETEffect_3_2204_0_ZR_Adjust_oldLut::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2204_0_ZR_Adjust_oldLut::GetParameters() { return zr_adjust::LookupParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2204_0_ZR_Adjust_oldLut);

}  // namespace ET
