/*
 * Supplies the settings of one deep glow; its whole render is inherited from the step chain base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_8_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_8_deepGlow::GetEffectDescription() { return "<3_27_8>[深度发光][只针对<9_9_2>性能优化，其他不要使用]"; }
std::int32_t ETEffect_3_27_8_deepGlow::GetVersion() { return 20240422; }
// Argument 4 gives the same 24-key list as 3_27_4.
ETEffectParamList ETEffect_3_27_8_deepGlow::GetParameters() { return deep_glow::LaterParameters(4); }

ET_REGISTER_EFFECT(ETEffect_3_27_8_deepGlow);

}  // namespace ET
