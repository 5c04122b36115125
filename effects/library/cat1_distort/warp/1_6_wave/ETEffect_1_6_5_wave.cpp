#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_5_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

std::string ETEffect_1_6_5_wave::GetEffectDescription() { return "<1_6_5>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_5_wave::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_1_6_5_wave::GetParameters() { return ETWaveParameterList(); }

void ETEffect_1_6_5_wave::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) value = ETWaveMapWidth(value);
    else if (shaderID == ETShaderFactory::P_WaveHeight) value = ETWaveMapHeight(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_6_5_wave::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi));
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

void ETEffect_1_6_5_wave::SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth,
                                      double waveSpeed, double direction, double phase, std::int32_t pinning) {
    ETWaveSetupParams(*this, input, type, waveHeight, waveWidth, waveSpeed, direction, phase, pinning);
}

ET_REGISTER_EFFECT(ETEffect_1_6_5_wave);

}  // namespace ET
