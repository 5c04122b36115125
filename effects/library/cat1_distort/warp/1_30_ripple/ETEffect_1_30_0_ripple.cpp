/*
 * Registers the circular ripple that moves by speed times frame index. Widths are eased on their
 * way into the material, so the draw uses the stored width as it is; the draw then replaces the
 * speed and sets the ratio before pass 0.
 */
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_0_ripple.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_30_0_ripple::GetEffectDescription() { return "<1_30_0>[圆形波纹]"; }
std::int32_t ETEffect_1_30_0_ripple::GetVersion() { return 20220822; }

ETEffectParamList ETEffect_1_30_0_ripple::GetParameters() { return ETRippleParameterList(0); }

void ETEffect_1_30_0_ripple::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) value = EaseWidth(value) + static_cast<double>(0.01f);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_30_0_ripple::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    if (GetMatFloat(F::P_Radius) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    // Speed 2 at frame 30 sends 60. The product is stored under the id it was read from, so the
    // draw expects the plain speed to have been set before it.
    SetupDoubleValue(F::S_WaveSpeed, F::P_WaveSpeed, GetMatFloat(F::P_WaveSpeed) * static_cast<float>(nrfi));
    SetRatioAndMotionTileOff(output);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_30_0_ripple);

}  // namespace ET
