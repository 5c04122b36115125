/*
 * Registers the circular ripple whose waves move through the phase. Before pass 0 the draw adds
 * the travel summed up to the frame to the stored phase. SetupParams lets a parent supply the
 * speeds, which then take the place of the keyframed ones in that sum.
 */
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_1_ripple.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_30_1_ripple::GetEffectDescription() { return "<1_30_1>[圆形波纹][修改参数]"; }
std::int32_t ETEffect_1_30_1_ripple::GetVersion() { return 20230515; }

ETEffectParamList ETEffect_1_30_1_ripple::GetParameters() { return ETRippleParameterList(1); }

void ETEffect_1_30_1_ripple::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) value = EaseWidth(value) + static_cast<double>(0.01f);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_30_1_ripple::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    if (GetMatFloat(F::P_Radius) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // The sum replaces the phase it was read from, so the plain phase has to be set before a draw.
    // A phase of 10 and a travel of 80 send 90.
    SetupDoubleValue(F::S_Phase, F::P_Phase,
                     ComputeOneFrameDisplacement(nrfi) + static_cast<double>(GetMatFloat(F::P_Phase)));
    SetRatioAndMotionTileOff(output);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

void ETEffect_1_30_1_ripple::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Radius,
                                         std::int32_t _Type, double _WaveWidth, double _WaveHeight, double _Feather,
                                         double _Phase, const SpeedTable& _WaveSpeed) {
    // The width is passed as the plain slider value: storing it runs through the override above,
    // which eases it.
    SetupRippleParams(_InputTex, _Anchor, _Radius, _Type, _WaveWidth, _WaveHeight, _Feather, _Phase, _WaveSpeed);
}

ET_REGISTER_EFFECT(ETEffect_1_30_1_ripple);

}  // namespace ET
