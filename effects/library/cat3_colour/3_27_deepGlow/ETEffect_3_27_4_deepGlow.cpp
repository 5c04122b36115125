/*
 * Supplies the settings of one deep glow and registers it; the whole render is inherited from the
 * step chain base.
 */
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_4_deepGlow.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_27_4_deepGlow::GetEffectDescription() { return "<3_27_4>[深度发光][优化性能]"; }
std::int32_t ETEffect_3_27_4_deepGlow::GetVersion() { return 20230222; }
ETEffectParamList ETEffect_3_27_4_deepGlow::GetParameters() { return deep_glow::LaterParameters(4); }

ET_REGISTER_EFFECT(ETEffect_3_27_4_deepGlow);

}  // namespace ET
