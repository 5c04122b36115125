/*
 * Builds a zoom blur from repeated short steps that alternate between the output and one
 * temporary, so no second temporary is needed. Its values sit on its own material, and the input
 * texture slot there is re-pointed after each draw in the loop to chain the steps. The parity of
 * the iteration count decides where the final image lies and whether a closing copy is needed.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_5_radialBlur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_1_radialBlur/ETRadialBlurShared.h"

namespace ET {

std::string ETEffect_4_1_5_radialBlur::GetEffectDescription() { return "<4_1_5>[径向模糊][采样15x15][固化模式：缩放]"; }
std::int32_t ETEffect_4_1_5_radialBlur::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_4_1_5_radialBlur::GetParameters() {
    ETEffectParamList list;
    radial_blur::AddInputRow(list);
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点");
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", CreateSliderStyle(0, 100));
    radial_blur::AddModeRow(list);
    AddParamDesc(list, "_StepSize", ETParamType::Double, "0.00012", "步长", CreateSliderStyle(0.00001, 0.001));
    AddParamDesc(list, "_Iterations", ETParamType::Int, "4", "迭代次数", CreateSliderStyle(1, 20));
    return list;
}

// The base setters put the values on this effect's own material. The mode is stored too, but the
// render draws pass 0 whatever it is.
void ETEffect_4_1_5_radialBlur::SetupParams(const TexturePtr& inputTex, const orvik::Vector4& anchor, double amount,
                                            std::int32_t mode, double stepSize, std::int32_t iterations) {
    using F = ETShaderFactory;
    ETEffect::SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    ETEffect::SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    ETEffect::SetupDoubleValue(F::S_Amount, F::P_Amount, amount);
    ETEffect::SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    ETEffect::SetupDoubleValue(F::S_StepSize, F::P_StepSize, stepSize);
    ETEffect::SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
}

ETRenderStatus ETEffect_4_1_5_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    if (!(GetMatFloat(F::P_Amount) > 0.0f)) return DoBlitByShaderID(F::P_InputTex, output);
    // Once is enough for all steps, because the temporary has the output's size. A 16x16 input
    // drawn into 32x16 gets 2, from the output.
    radial_blur::SetupRatioWtoH(*this, output);
    const std::int32_t n = GetMatInteger(F::P_Iterations);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);
    // With zero iterations this copy is the result: no step runs and the even branch below moves
    // it to the output.
    DoBlitByShaderID(F::P_InputTex, t);
    // Each round makes two steps, output then temporary, so the newest image is in t when it ends.
    // The first draw still reads the layer image; each SetMatTexture then makes the next draw read
    // the last result rather than its own target.
    for (std::int32_t i = 0; i < n / 2; ++i) {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        SetMatTexture(F::P_InputTex, output);
        ETEffect::DoBlit(rfi, nrfi, t, 0, ext);
        SetMatTexture(F::P_InputTex, t);
    }
    // An odd count has one step left, and it ends in the output: 3 gives input to output, output
    // to t, t to output. For 2 the last step ended in t, hence the copy.
    if (n % 2 != 0)
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    else
        Blit(t, output);
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_1_5_radialBlur);

}  // namespace ET
