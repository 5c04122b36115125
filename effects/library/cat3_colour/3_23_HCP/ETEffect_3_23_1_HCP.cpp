/*
 * Runs the input through a cached blur child into a pooled temporary, then draws pass 0 with the
 * result bound as _InputTexGauss. The child is set up afresh on each render, and DoBlit keeps the
 * temporary from before the blur until pass 0 is drawn.
 */
#include "effects/library/cat3_colour/3_23_HCP/ETEffect_3_23_1_HCP.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_23_HCP/ETHighPassInput.h"

namespace ET {

std::string ETEffect_3_23_1_HCP::GetEffectDescription() { return "<3_23_1>[HCP-高反差保留]"; }
std::int32_t ETEffect_3_23_1_HCP::GetVersion() { return 20230321; }

ETEffectParamList ETEffect_3_23_1_HCP::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "100.0", "强度", CreateSliderStyle(0, 200));
    return list;
}

void ETEffect_3_23_1_HCP::gaussRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                                      const RenderTexturePtr& outputTex, double intensity) {
    using F = ETShaderFactory;
    const std::shared_ptr<ETEffect> blur = m_gaussBlurEffect();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    // Passed on unscaled; the child maps it to its own passes and strength, for example 75 to 10
    // iterations at 0.765.
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    blur->DoBlit(rfi, nrfi, outputTex, 0);
}

ETRenderStatus ETEffect_3_23_1_HCP::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr input = high_pass::RequireInput(*this);
    const RenderTexturePtr blurred = GetTemporary(input->width(), input->height());
    ETRenderStatus status = ETRenderStatus::Rendered;
    try {
        // No branch for 0, because pass 0 needs a filled temporary: with the blur equal to the
        // input x, the high pass is 0.5 and the overlay gives 2 * x * 0.5 = x.
        gaussRender(rfi, nrfi, input, blurred, static_cast<double>(GetMatFloat(F::P_Intensity)));
        SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, blurred, "");
        status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    } catch (...) {
        ReleaseTemporary(blurred);
        throw;
    }
    // Released only after pass 0 has sampled it; once returned, the pool may hand the texture to
    // another request.
    ReleaseTemporary(blurred);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_23_1_HCP);

}  // namespace ET
