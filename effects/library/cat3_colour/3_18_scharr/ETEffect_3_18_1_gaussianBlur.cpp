#include "effects/library/cat3_colour/3_18_scharr/ETEffect_3_18_1_gaussianBlur.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Material.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_18_1_gaussianBlur::GetEffectDescription() { return "<3_18_1>[高斯模糊]"; }
std::int32_t ETEffect_3_18_1_gaussianBlur::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_18_1_gaussianBlur::GetParameters() { return {}; }

float ETEffect_3_18_1_gaussianBlur::BaseStep() {
    const orvik::gpu::ShaderPropertyDecl* decl = GetMaterial()->shader()->FindPropertyDecl(F::P_Intensity);
    ETDebug::Assert(decl != nullptr, [] { return std::string("<3_18_1> 高斯模糊：着色器没有声明 _Intensity"); });
    return decl->defaults[0];
}

ETRenderStatus ETEffect_3_18_1_gaussianBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<3_18_1> 高斯模糊：没有输出纹理"); });
    // Reading the base step back from the material would start each render from the 2b + 1 the
    // one before left there, so the same source would blur more at every render.
    const float b = BaseStep();
    // Only a parent's SetupUrlInputValue records the property; the rounds below bind their
    // sources on the material directly and put the caller's binding back at the end.
    const bool bound = BoundInputIDs().count(F::P_InputTex) != 0;
    const TexturePtr callerInput = GetMatTexture(F::P_InputTex);
    TexturePtr source = bound && callerInput ? callerInput : TexturePtr(output);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0,
                                            orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                                            false);
    for (std::int32_t i = 0; i < 3; ++i) {
        SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(b * static_cast<float>(i) + 1.0f));
        SetMatTexture(F::P_InputTex, source);
        ETEffect::DoBlit(rfi, nrfi, t, 0, ext);
        SetMatTexture(F::P_InputTex, t);
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
        source = output;
    }
    ReleaseTemporary(t);
    SetMatTexture(F::P_InputTex, callerInput);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_18_1_gaussianBlur);

}  // namespace ET
