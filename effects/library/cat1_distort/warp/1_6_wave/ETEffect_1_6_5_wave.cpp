/*
 * Registers the clip-time wave that other effects can also drive by a direct call, and ties it to
 * the shader program of ETEffect_1_6_4_wave.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_5_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

std::string ETEffect_1_6_5_wave::GetEffectDescription() { return "<1_6_5>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_5_wave::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_1_6_5_wave::GetParameters() { return ETWaveParameterList(); }

// Arguments stay in slider units, because the setters reached from here map height and width
// themselves: height 10 is stored as 9.997, and a value mapped beforehand would be mapped twice.
void ETEffect_1_6_5_wave::SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth,
                                      double waveSpeed, double direction, double phase, std::int32_t pinning) {
    ETWaveSetupParams(*this, input, type, waveHeight, waveWidth, waveSpeed, direction, phase, pinning);
}

ET_REGISTER_EFFECT(ETEffect_1_6_5_wave);

// The same program as 1_6_4's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_6_5_wave, "ETEffect_1_6_4_wave");

}  // namespace ET
