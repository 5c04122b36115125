/*
 * Registers ETEffect_1_6_3_wave, whose parameters come from the shared typed list, while value
 * mapping and drawing are inherited from ETWaveClipTimeBase.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_3_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_1_6_3_wave::GetEffectDescription() { return "<1_6_3>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_3_wave::GetVersion() { return 20221117; }

ETEffectParamList ETEffect_1_6_3_wave::GetParameters() { return ETWaveParameterList(); }

ET_REGISTER_EFFECT(ETEffect_1_6_3_wave);

}  // namespace ET
