/*
 * Supplies the description, version and shared parameter list, without extras, for the one-pass
 * split; the rendering behaviour comes from ETRGBSplitBase.
 */
#include "effects/library/cat3_colour/3_40_RGBSplit/ETEffect_3_40_5_RGBSplit.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_40_5_RGBSplit::GetEffectDescription() { return "<3_40_5>[MX][RGB分割]"; }
std::int32_t ETEffect_3_40_5_RGBSplit::GetVersion() { return 20221024; }
ETEffectParamList ETEffect_3_40_5_RGBSplit::GetParameters() { return rgb_split::Parameters(rgb_split::Extra::None); }

ET_REGISTER_EFFECT(ETEffect_3_40_5_RGBSplit);

}  // namespace ET
