#include "effects/library/cat4_blur/4_22_radialBlur/ETEffect_4_22_0_radialBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

namespace ET {

std::string ETEffect_4_22_0_radialBlur::GetEffectDescription() { return "<4_22_0>[旋转模糊][引用<4_1_4>进行修改]"; }
std::int32_t ETEffect_4_22_0_radialBlur::GetVersion() { return 20231218; }

ETEffectParamList ETEffect_4_22_0_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点");
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", CreateSliderStyle(0, 100));
    radial_blur::AddModeRow(list);
    AddParamDesc(list, "_StepSize", ETParamType::Double, "0.0075", "步长", CreateSliderStyle(0.0001, 0.01));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "4", "迭代次数", CreateSliderStyle(1, 20));
    return list;
}

ETRenderStatus ETEffect_4_22_0_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    if (!(GetMatFloat(F::P_Amount) > 0.0f)) return DoBlitByShaderID(F::P_InputTex, output);
    radial_blur::SetupRatioWtoH(*this, output);
    const std::int32_t n = GetMatInteger(F::P_Iterations);
    // Below one iteration no pass would write the output: pass the layer on unchanged.
    if (n < 1) return DoBlitByShaderID(F::P_InputTex, output);

    const int w = output->width(), h = output->height();
    const RenderTexturePtr a = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    const RenderTexturePtr b = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr last;
    for (std::int32_t i = 0; i < n; ++i) {
        if (i > 0) SetMatTexture(F::P_InputTex, last);
        const RenderTexturePtr target = (i == n - 1) ? output : ((i % 2 == 0) ? a : b);
        ETEffect::DoBlit(rfi, nrfi, target, 0, ext);
        last = target;
    }
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_22_0_radialBlur);

}  // namespace ET
