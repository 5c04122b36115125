/*
 * Builds a rotation blur from repeated short steps, then un-multiplies the result into the output.
 * The shared step iteration supplies the schema rows, decides whether there is anything to draw
 * and runs the passes; this class owns the finish and the return of the temporaries. The steps
 * must end in a temporary because the un-multiply child reads that result while writing the
 * output.
 */
#include "effects/library/cat4_blur/4_1_radialBlur/ETEffect_4_1_4_radialBlur.h"

#include <memory>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "effects/library/cat4_blur/ETSpinStepIteration.h"

namespace ET {

std::string ETEffect_4_1_4_radialBlur::GetEffectDescription() { return "<4_1_4>[径向模糊][采样15x15][固化模式：旋转]"; }
std::int32_t ETEffect_4_1_4_radialBlur::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_4_1_4_radialBlur::GetParameters() {
    ETEffectParamList list;
    ETSpinStepIteration::AddRows(list, true);
    return list;
}

ETRenderStatus ETEffect_4_1_4_radialBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    using S = ETSpinStepIteration;
    // No amount, or below one iteration (nothing would be drawn for the un-multiply to read):
    // pass the input on.
    if (!S::Spins(*this, output)) return DoBlitByShaderID(F::P_InputTex, output);

    const S::Steps steps = S::Run(*this, rfi, nrfi, output, ext, S::Last::IntoTemporary);
    // After three iterations, drawn into A, B and A again, the result is in A, so B can go back
    // before the child draws.
    S::ReleaseSpare(*this, steps);

    const auto unMult = std::dynamic_pointer_cast<ETEffect_2_3_0_unMult>(GetOrCreateCacheEffect("2_3_0"));
    unMult->SetupParams(steps.last);
    unMult->DoBlit(rfi, nrfi, output, 0);
    // Released only after the child has drawn, since that draw reads it.
    ReleaseTemporary(steps.last);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_4_1_4_radialBlur);

}  // namespace ET
