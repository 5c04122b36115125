#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_3_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

std::string ETEffect_1_6_3_wave::GetEffectDescription() { return "<1_6_3>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_3_wave::GetVersion() { return 20221117; }

ETEffectParamList ETEffect_1_6_3_wave::GetParameters() { return ETWaveParameterList(); }

void ETEffect_1_6_3_wave::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) value = ETWaveMapWidth(value);
    else if (shaderID == ETShaderFactory::P_WaveHeight) value = ETWaveMapHeight(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_6_3_wave::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_6_3_wave);

}  // namespace ET
