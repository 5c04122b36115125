/*
 * Registers the contrast adjustment: the class adds a description and version to the shared
 * one-lookup parameters, and overrides neither drawing nor value setup, which stay with ETEffect.
 */
#include "effects/library/cat3_colour/3_2203_ZR_Adjust_contrast/ETEffect_3_2203_0_ZR_Adjust_contrast.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/ZRAdjustSeries.h"

namespace ET {

std::string ETEffect_3_2203_0_ZR_Adjust_contrast::GetEffectDescription() { return "<3_2203_0>[对比度]"; }
std::int32_t ETEffect_3_2203_0_ZR_Adjust_contrast::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2203_0_ZR_Adjust_contrast::GetParameters() { return zr_adjust::LookupParameters(); }

ET_REGISTER_EFFECT(ETEffect_3_2203_0_ZR_Adjust_contrast);

}  // namespace ET
