/*
 * Registers the clip-time wave that zeroes the motion tile values before each draw, and gives it
 * the shared typed parameter list.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_4_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_6_4_wave::GetEffectDescription() { return "<1_6_4>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_4_wave::GetVersion() { return 20221221; }

ETEffectParamList ETEffect_1_6_4_wave::GetParameters() { return ETWaveParameterList(); }

ET_REGISTER_EFFECT(ETEffect_1_6_4_wave);

}  // namespace ET
