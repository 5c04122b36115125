/*
 * Binds a texture and a colour to the effect's material and leaves the drawing to the base class,
 * which runs the pass the caller picks. A parent effect calls SetupParams before DoBlit, since
 * DoBlit sets no inputs itself. Rendered as a layer of its own, the effect gets the same two
 * values through its parameter list.
 */
#include "effects/library/cat10_light/10_10_lensTuningGlobal/ETEffect_10_10_0_lensTuningGlobal.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_10_10_0_lensTuningGlobal::GetEffectDescription() { return "<10_10_0>[镜头光晕-全局调整]"; }

std::int32_t ETEffect_10_10_0_lensTuningGlobal::GetVersion() { return 20230911; }

ETEffectParamList ETEffect_10_10_0_lensTuningGlobal::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    // White is the neutral default: each channel is multiplied by 1, so pass 0 leaves the picture
    // unchanged.
    AddParamDesc(list, "_GlowColors", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    return list;
}

void ETEffect_10_10_0_lensTuningGlobal::SetupParams(const TexturePtr& _InputTex, const orvik::Color& _GlowColors) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupColorValue(F::S_GlowColors, F::P_GlowColors, _GlowColors);
}

ETRenderStatus ETEffect_10_10_0_lensTuningGlobal::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t passIndex,
                                                         const ExtProducer& ext) {
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_10_0_lensTuningGlobal);

}  // namespace ET
