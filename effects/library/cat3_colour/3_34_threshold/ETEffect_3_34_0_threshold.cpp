/*
 * Gives the hard-cut glow threshold its description, version and registration; its parameter list
 * is taken whole from the shared glow_threshold schema, so parameters are changed there.
 */
#include "effects/library/cat3_colour/3_34_threshold/ETEffect_3_34_0_threshold.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat3_colour/3_34_threshold/ETGlowThresholdSchema.h"

namespace ET {

std::string ETEffect_3_34_0_threshold::GetEffectDescription() { return "<3_34_0>[发光阈值]"; }
std::int32_t ETEffect_3_34_0_threshold::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_3_34_0_threshold::GetParameters() { return glow_threshold::Parameters(); }

ET_REGISTER_EFFECT(ETEffect_3_34_0_threshold);

}  // namespace ET
