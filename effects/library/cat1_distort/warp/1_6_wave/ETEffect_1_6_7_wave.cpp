#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_7_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_6_7_wave::GetEffectDescription() { return "<1_6_7>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_7_wave::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_1_6_7_wave::GetParameters() { return ETWaveParameterList(); }

ET_REGISTER_EFFECT(ETEffect_1_6_7_wave);

// The same program as 1_6_6's, under this class's name; its _Direction is the small angle this
// effect sends (its degree value converted twice).
ET_EFFECT_SHADER_VARIANT(ETEffect_1_6_7_wave, "ETEffect_1_6_6_wave");

}  // namespace ET
