/*
 * Defines 1_33_1 as a sibling of 1_33_0 that passes a different label to the shared parameter
 * list; since both draw with one program, a change to that shader alters both effects.
 */
#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETEffect_1_33_1_scaleWipe.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_33_1_scaleWipe::GetEffectDescription() { return "<1_33_1>[AE][片段拉伸]"; }
std::int32_t ETEffect_1_33_1_scaleWipe::GetVersion() { return 20230921; }
ETEffectParamList ETEffect_1_33_1_scaleWipe::GetParameters() { return ETScaleWipeParameterList("显示锚点"); }

ET_REGISTER_EFFECT(ETEffect_1_33_1_scaleWipe);

// The same program as 1_33_0's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_33_1_scaleWipe, "ETEffect_1_33_0_scaleWipe");

}  // namespace ET
