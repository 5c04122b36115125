/*
 * Supplies the settings of one deep glow and registers it; the whole render is inherited from the
 * reduced base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_5_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_5_deepGlow::GetEffectDescription() { return "<3_27_5>[深度发光][优化性能]"; }
std::int32_t ETEffect_3_27_5_deepGlow::GetVersion() { return 20230406; }
ETEffectParamList ETEffect_3_27_5_deepGlow::GetParameters() { return deep_glow::LaterParameters(5); }

ET_REGISTER_EFFECT(ETEffect_3_27_5_deepGlow);

}  // namespace ET
