/*
 * Supplies the settings of one deep glow; its whole render is inherited from the reduced base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_7_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_7_deepGlow::GetEffectDescription() { return "<3_27_7>[深度发光][iPhone6S bugfix]"; }
std::int32_t ETEffect_3_27_7_deepGlow::GetVersion() { return 20240410; }
// Argument 5 gives the same 21-key list as 3_27_5.
ETEffectParamList ETEffect_3_27_7_deepGlow::GetParameters() { return deep_glow::LaterParameters(5); }

ET_REGISTER_EFFECT(ETEffect_3_27_7_deepGlow);

}  // namespace ET
