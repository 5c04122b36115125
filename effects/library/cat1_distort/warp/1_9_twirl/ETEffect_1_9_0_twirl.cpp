/*
 * Supplies the description, version and shared parameter list and registers the class; it
 * overrides no drawing method, so the base class draws the picture.
 */
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_0_twirl.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETTwirlShared.h"

namespace ET {

std::string ETEffect_1_9_0_twirl::GetEffectDescription() { return "<1_9_0>[旋转扭曲]"; }
std::int32_t ETEffect_1_9_0_twirl::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_1_9_0_twirl::GetParameters() { return ETTwirlParameterList(); }

ET_REGISTER_EFFECT(ETEffect_1_9_0_twirl);

}  // namespace ET
