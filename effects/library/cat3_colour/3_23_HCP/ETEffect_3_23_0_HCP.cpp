/*
 * Blurs the input through a cached child effect into a pooled temporary, then draws its own pass
 * from the input and that blurred copy. DoBlit holds the temporary and dualKawaseRender only fills
 * it, so the blur has to be drawn before pass 0 samples it.
 */
#include "effects/library/cat3_colour/3_23_HCP/ETEffect_3_23_0_HCP.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_23_HCP/ETHighPassInput.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_23_0_HCP::GetEffectDescription() { return "<3_23_0>[HCP-高反差保留]"; }
std::int32_t ETEffect_3_23_0_HCP::GetVersion() { return 20220916; }

ETEffectParamList ETEffect_3_23_0_HCP::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "8.0", "强度", CreateSliderStyle(0, 8));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "3", "迭代次数", CreateSliderStyle(0, 8));
    return list;
}

void ETEffect_3_23_0_HCP::dualKawaseRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                                           const RenderTexturePtr& outputTex, double radius, std::int32_t iterations) {
    const std::shared_ptr<ETEffect> blur = m_dualKawaseEffect();
    // The child outlives this call, so its values are set again before each blit; a value left out
    // would stay as an earlier render set it.
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, radius);
    blur->DoBlit(rfi, nrfi, outputTex, 0);
}

ETRenderStatus ETEffect_3_23_0_HCP::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Comes first because the temporary takes its size from the input, and a throw here leaves
    // nothing to release.
    const TexturePtr input = high_pass::RequireInput(*this);
    const std::int32_t iterations = GetMatInteger(F::P_Iterations);
    const RenderTexturePtr blurred = GetTemporary(input->width(), input->height());
    ETRenderStatus status = ETRenderStatus::Rendered;
    try {
        // Only zero takes the copy branch: a count of -1 still goes to the blur.
        if (iterations != 0) {
            dualKawaseRender(rfi, nrfi, input, blurred, static_cast<double>(GetMatFloat(F::P_Intensity)), iterations);
            SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, blurred, "");
            // Qualified with the base class, since a plain DoBlit would enter this override again.
            status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        } else {
            status = DoBlitByShaderID(F::P_InputTex, output, ext);
        }
    } catch (...) {
        // Rethrown after the release so that the caller sees the failure and not a Rendered
        // status.
        ReleaseTemporary(blurred);
        throw;
    }
    ReleaseTemporary(blurred);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_23_0_HCP);

}  // namespace ET
